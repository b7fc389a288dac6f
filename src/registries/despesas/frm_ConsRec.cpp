#include "registries/despesas/frm_ConsRec.h"

TfrmConsRec *frmConsRec = nullptr;

namespace
{
const TfrmConsDesp::Plano PlanoReceitas = {
    QStringLiteral("frmConsRec"), QStringLiteral("Consulta Cadastro de Receitas"),
    QStringLiteral("SELECT id_receita, desc_rece FROM receitas ORDER BY id_receita"),
    QStringLiteral("SELECT id_receita, prov_debito, prov_credito, efet_debito, efet_credito FROM receitas "
                   "WHERE id_receita = :IDLI"),
    QStringLiteral("Erro Select frm_Receitas, Receitas")};
} // namespace

TfrmConsRec::TfrmConsRec(QWidget *parent) : TfrmConsDesp(parent, PlanoReceitas)
{
    frmConsRec = this;
}

TfrmConsRec::~TfrmConsRec()
{
    if (frmConsRec == this)
        frmConsRec = nullptr;
}
