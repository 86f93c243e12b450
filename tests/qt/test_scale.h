// The table at the default size against reference pictures, and the table
// scaled to its window.
#pragma once

#include <QObject>
#include <memory>

struct QtStartFixture;

class TestScale : public QObject {
    Q_OBJECT
public:
    TestScale();
    ~TestScale() override;

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultSizeMatchesTheReferences();

private:
    std::unique_ptr<QtStartFixture> fixture_;
};
