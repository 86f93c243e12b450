/*
 * Tests the help window alone and as the services open it.
 */
#pragma once

#include <QObject>

class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensTopicsAndContents();
    void missingPagesShowAnEmptyWindow();
    void servicesOpenAndQuitHelp();
};
