#include "sped/geracao/pis/frm_GeraSpedPis.h"

#include <QPushButton>

TfrmGeraSpedPis::TfrmGeraSpedPis(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmGeraSpedBase(QStringLiteral("Gera Sped de Contribuições - Pis e Cofins"), parent, m)
{
    setObjectName(QStringLiteral("frmGeraSpedPis"));
    cbAno->addItems(sped::execucao::GeracaoSpedPis::Anos);
    cbAno->setCurrentIndex(-1);
    fechaGrade();
    ligaGeracao();
}

TfrmGeraSpedPis::~TfrmGeraSpedPis() = default;

QStringList TfrmGeraSpedPis::consultas()
{
    sincroniza();
    return m_geracao.consultas();
}

void TfrmGeraSpedPis::Btc3Click()
{
    m_geracao.limpa();
    sincroniza();
    if (!m_geracao.confere() || !Confirma(QStringLiteral("Confirma Geração do Sped Fiscal ?")))
        return;
    Btc3->setEnabled(false);
    Rodando rodando(*this);
    conclui(m_geracao.executa());
}
