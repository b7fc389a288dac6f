#include "app/VelquorApplication.h"

#include "core/janelas/FormPadrao.h"

bool VelquorApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); }, m_dados);
}

bool VelquorApplication::guarded(const std::function<bool()> &deliver, TDataModulo1 *dados)
{
    try
    {
        return deliver();
    }
    catch (const std::exception &e)
    {
        TFormBase::ApplicationEvents1Exception(&e, dados);
    }
    catch (...)
    {
        TFormBase::ApplicationEvents1Exception(nullptr, dados);
    }
    return false;
}
