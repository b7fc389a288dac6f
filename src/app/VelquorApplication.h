#pragma once

#include <QApplication>
#include <functional>

class TDataModulo1;

// The application object: an exception that no window caught is shown and logged here instead of ending the
// program (TFormBase::ApplicationEvents1Exception).
class VelquorApplication : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

    // The data module such exceptions are logged on; start-up gives it, and takes it back before it goes.
    void usaDados(TDataModulo1 *dados) { m_dados = dados; }

    // Runs one delivery; an exception it lets out is handed to the base window's handler (logged on `dados`, when
    // given) and answers false.
    static bool guarded(const std::function<bool()> &deliver, TDataModulo1 *dados = nullptr);

private:
    TDataModulo1 *m_dados = nullptr;
};
