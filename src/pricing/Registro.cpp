#include "pricing/Registro.h"

#include "core/FormRegistry.h"
#include "pricing/markup/frm_BotaMarkup.h"

namespace pricing
{
void registraJanelas()
{
    forms::registra<TfrmBotaMarkup>(QStringLiteral("TfrmBotaMarkup"), &frmBotaMarkup);
}
} // namespace pricing
