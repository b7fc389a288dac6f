/*
 * Lists the PIS/COFINS revenue natures of one situation key, with their two rates, and leaves the
 * chosen nature and description in the fields below. Carrega clears the grid, reads by Public_Cst
 * over a connection held for that read, and passes the rows to mostra.
 */
#include "registries/fiscal/frm_ConsNatRec.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QLineEdit>
#include <QVBoxLayout>

TfrmConsNatRec::TfrmConsNatRec(QWidget *parent, const janelas::MeiosJanela &m, const QString &chave)
    : TfrmConsNatRec(parent, m)
{
    // Set only after the other constructor has finished, FormCreate included; the key is therefore
    // for Carrega, not for the set-up.
    Public_Cst = chave;
}

TfrmConsNatRec::TfrmConsNatRec(QWidget *parent, const janelas::MeiosJanela &m) : TConsultaTabela(parent, m)
{
    setObjectName(QStringLiteral("frmConsNatRec"));
    setWindowTitle(QStringLiteral("Visualiza Tabela Nat.Receita Pis / Cofins"));
    resize(1100, 520);
    // The description is the fourth cell, index 3, because naturezas puts the two rates between it
    // and the nature. A change in that order must change this index and the titles together.
    m_colunaDescricao = 3;
    StringGrid->setColCount(4);
    StringGrid->setFixedCols(1);
    janelas::montaTitulos(StringGrid, {{"Receita", 88}, {"% Pis", 88}, {"% Cofins", 88}, {"Descrição", 780}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid, 1);
    auto *resultado = new QHBoxLayout;
    edt_IdNCM->setMaximumWidth(100);
    resultado->addWidget(edt_IdNCM);
    resultado->addWidget(edt_Desc, 1);
    layout->addLayout(resultado);
    FormCreate();
}

TfrmConsNatRec::~TfrmConsNatRec() = default;

void TfrmConsNatRec::Carrega()
{
    preenche({});
    QList<QStringList> linhas;
    if (!fiscal::conecta(meios().banco) ||
        !janelas::passoBanco(this, janelas::semConexao(QStringLiteral("Erro frm_ConsNatRec, Nat_Receita")),
                             [&] { linhas = fiscal::FiscalSql(meios().banco.conexao()).naturezas(Public_Cst); }))
        return;
    fiscal::desconecta(meios().banco);
    mostra(linhas);
}
