#pragma once

#include <QApplication>
#include <functional>

namespace janelas
{
struct Meios;
}

// The application object: an exception that no window caught is shown and logged here instead of ending the
// program (TFormBase::ApplicationEvents1Exception).
class VelquorApplication : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

    // The means such exceptions are logged on; start-up gives them, and takes them back before they go.
    void usaMeios(const janelas::Meios *meios) { m_meios = meios; }

    // Runs one delivery; an exception it lets out is handed to the base window's handler (logged on `meios`, when
    // given) and answers false.
    static bool guarded(const std::function<bool()> &deliver, const janelas::Meios *meios = nullptr);

private:
    const janelas::Meios *m_meios = nullptr;
};
