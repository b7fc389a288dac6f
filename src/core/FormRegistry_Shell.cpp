#include "core/FormRegistry.h"
#include "core/frm_Aparencias.h"
#include "core/lembretes/frm_LembretesCons.h"
#include "core/lembretes/frm_LembretesCons2.h"
#include "core/lembretes/frm_LembretesInc.h"
#include "core/logs/frm_LogAlteracoes.h"
#include "core/logs/frm_LogErros.h"
#include "core/logs/frm_RelErros.h"
#include "core/logs/frm_RelLogAlteracao.h"

namespace forms
{
void registerShellWindows()
{
    registerClass(QStringLiteral("TfrmAparencias"), [](QWidget *owner) { return new TfrmAparencias(owner); });
    registerClass(QStringLiteral("TfrmLembretesInc"), [](QWidget *owner) { return new TfrmLembretesInc(owner); });
    registerClass(QStringLiteral("TfrmLembretesCons"), [](QWidget *owner) { return new TfrmLembretesCons(owner); });
    registerClass(QStringLiteral("TfrmLembretesCons2"), [](QWidget *owner) { return new TfrmLembretesCons2(owner); });
    registerClass(QStringLiteral("TfrmLogErros"), [](QWidget *owner) { return new TfrmLogErros(owner); });
    registerClass(QStringLiteral("TfrmRelErros"), [](QWidget *owner) { return new TfrmRelErros(owner); });
    registerClass(QStringLiteral("TfrmLogAlteracoes"), [](QWidget *owner) { return new TfrmLogAlteracoes(owner); });
    registerClass(QStringLiteral("TfrmRelLogAlteracao"), [](QWidget *owner) { return new TfrmRelLogAlteracao(owner); });
}
} // namespace forms
