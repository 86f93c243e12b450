#pragma once

#include <QObject>

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesThroughToAnIniFile();
    void handEditedFileReadsWithoutHarm();
    void startUpOnARealFile();
};
