#include "app/VelquorApplication.h"

#include "core/FormPadrao.h"

bool VelquorApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); });
}

bool VelquorApplication::guarded(const std::function<bool()> &deliver)
{
    try
    {
        return deliver();
    }
    catch (const std::exception &e)
    {
        TFormBase::ApplicationEvents1Exception(&e);
    }
    catch (...)
    {
        TFormBase::ApplicationEvents1Exception(nullptr);
    }
    return false;
}
