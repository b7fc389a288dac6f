#include "app/VelquorApplication.h"

#include "core/janelas/FormPadrao.h"

bool VelquorApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); }, m_meios);
}

bool VelquorApplication::guarded(const std::function<bool()> &deliver, const janelas::Meios *meios)
{
    try
    {
        return deliver();
    }
    catch (const std::exception &e)
    {
        TFormBase::ApplicationEvents1Exception(&e, meios);
    }
    catch (...)
    {
        TFormBase::ApplicationEvents1Exception(nullptr, meios);
    }
    return false;
}
