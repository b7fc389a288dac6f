#include "finance/convenios/RegistroConvenios.h"

#include "core/FormRegistry.h"
#include "finance/convenios/frm_BaixaVales.h"
#include "finance/convenios/frm_ConsVale.h"
#include "finance/convenios/frm_Convenios.h"
#include "finance/convenios/frm_ConveniosInc.h"

namespace finance
{
void registraConvenios()
{
    forms::registra<TfrmConsVale>(QStringLiteral("TfrmConsVale"));
    forms::registra<TfrmBaixaVales>(QStringLiteral("TfrmBaixaVales"));
    forms::registra<TfrmConveniosInc>(QStringLiteral("TfrmConveniosInc"));
    forms::registraComo<TfrmConvenios>(convenios::Manutencao.nome, convenios::Manutencao);
    forms::registraComo<TfrmConvenios>(convenios::Consulta.nome, convenios::Consulta);
}
} // namespace finance
