#pragma once

#include <QApplication>
#include <functional>

// The application object: an exception that no window caught is shown and logged here instead of ending the
// program (TFormBase::ApplicationEvents1Exception).
class VelquorApplication : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs one delivery; an exception it lets out is handed to the base window's handler and answers false.
    static bool guarded(const std::function<bool()> &deliver);
};
