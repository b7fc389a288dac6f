#include "registries/despesas/frm_ConsRec.h"

namespace
{
const TfrmConsDesp::Plano PlanoReceitas = {
    QStringLiteral("frmConsRec"), QStringLiteral("Consulta Cadastro de Receitas"), despesas::PlanoContas::Receitas,
    QStringLiteral("Erro Select frm_Receitas, Receitas")};
} // namespace

TfrmConsRec::TfrmConsRec(QWidget *parent, const janelas::MeiosJanela &m) : TfrmConsDesp(parent, m, PlanoReceitas) {}

TfrmConsRec::~TfrmConsRec() = default;
