/*
 * Lists the ICMS benefits of one CST and leaves the chosen code and description in two fields
 * under the grid. The private set-up is shared by both constructors, while Carrega does the work:
 * it clears the grid, refuses a CST without a flag column, reads the rows over a connection held
 * for that one read and passes them to mostra. Public_Cst is its only input and must be set before
 * Carrega runs.
 */
#include "registries/fiscal/frm_ConsBenef.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
const QString ErroAcesso = QStringLiteral("ERRO Acesso ao Banco");
const QString TituloAcessoConsBenef = QStringLiteral("Acesso a Tabela Receita Pis/Cofins");
} // namespace

// The delegated constructor runs to its end, FormCreate included, before Public_Cst is set here,
// so that set-up must not depend on the CST.
TfrmConsBenef::TfrmConsBenef(QWidget *parent, const janelas::MeiosJanela &m, const QString &cst)
    : TfrmConsBenef(parent, m)
{
    Public_Cst = cst;
}

TfrmConsBenef::TfrmConsBenef(QWidget *parent, const janelas::MeiosJanela &m) : TConsultaTabela(parent, m)
{
    setObjectName(QStringLiteral("frmConsBenef"));
    setWindowTitle(QStringLiteral(" Visualiza Tabela de Benefícios Fiscais"));
    resize(960, 520);
    StringGrid->setColCount(2);
    StringGrid->setFixedCols(1);
    janelas::montaTitulos(StringGrid, {{"Benefício", 88}, {"Descrição", 800}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid, 1);
    auto *resultado = new QHBoxLayout;
    edt_IdNCM->setMaximumWidth(100);
    resultado->addWidget(edt_IdNCM);
    resultado->addWidget(edt_Desc, 1);
    layout->addLayout(resultado);
    FormCreate();
}

void TfrmConsBenef::Carrega()
{
    // Emptied before the checks, so a refused CST or a failed read does not leave the rows of an
    // earlier load.
    preenche({});
    // The flag column is picked from a fixed list by the CST; any other CST lists nothing.
    if (!fiscal::colunaBeneficio(Public_Cst))
    {
        Mensagem(ErroAcesso, TituloAcessoConsBenef);
        return;
    }
    QList<QStringList> linhas;
    if (!fiscal::conecta(meios().banco) ||
        !janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro frm_ConsBenef, Beneficios_Icms"),
                              .texto = ErroAcesso,
                              .titulo = TituloAcessoConsBenef},
                             [&] { linhas = fiscal::FiscalSql(meios().banco.conexao()).beneficios(Public_Cst); }))
        return;
    // The rows are already held in linhas, so the connection is not needed to fill the grid.
    fiscal::desconecta(meios().banco);
    mostra(linhas);
}
