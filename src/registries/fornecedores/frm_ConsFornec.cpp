/*
 * Searches suppliers and customers by number or by part of the name and lets the user pick one row
 * as the answer. btnDespesasClick checks the two search fields, runs the query and fills the grid;
 * Transfere then copies the row in Public_Chave into the fields, first for the top hit and later
 * as the grid selection moves. escolhida reads the answer back from those fields, so they serve
 * both as search input and as result. The connection is let go after a search and again as the
 * window closes.
 */
#include "registries/fornecedores/frm_ConsFornec.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace fornecedores;

// setupUi comes first because the connections below use the button and the field it creates. Enter
// in the name field runs the same search as the button.
TfrmConsFornec::TfrmConsFornec(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoMover, Fecha::DuploCliqueOuEsc)
{
    setupUi();
    FormCreate();
    connect(btnDespesas, &QPushButton::clicked, this, &TfrmConsFornec::btnDespesasClick);
    buscaComEnter(edtRazaoSocial, [this] { btnDespesasClick(); });
}

TfrmConsFornec::~TfrmConsFornec() = default;

void TfrmConsFornec::setupUi()
{
    setObjectName(QStringLiteral("frmConsFornec"));
    setWindowTitle(QStringLiteral("Consulta fornecedores/clientes"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(738, 313);

    Label1 = new QLabel(QStringLiteral("Consulta por Cnpj/Cpf:"), this);
    edtCnpjCpf = new QLineEdit(this);
    edtCnpjCpf->setObjectName(QStringLiteral("edtCnpjCpf"));
    setNumbersOnly(edtCnpjCpf);
    setMaxLength(edtCnpjCpf, 14);
    Label2 = new QLabel(QStringLiteral("Consulta p/Razão Social"), this);
    edtRazaoSocial = new QLineEdit(this);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    setMaxLength(edtRazaoSocial, 45);
    Label3 = new QLabel(QStringLiteral("Ou"), this);
    btnDespesas = new QPushButton(QStringLiteral("Consulta Cadastro Fornecedores / Clientes"), this);
    Label4 = new QLabel(QStringLiteral("Clique sobre a Grade ou Utilize as Setas para Selecionar o Item de Retorno"), this);
    edt_TipoCnpj = new QLineEdit(this);
    // An output field: Transfere writes the type here and escolhida reads it back, so it takes no
    // typing.
    edt_TipoCnpj->setEnabled(false);
    edt_TipoCnpj->setMaximumWidth(40);
    criaLista();

    auto *campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Label2, 0, 2);
    campos->addWidget(edtCnpjCpf, 1, 0);
    campos->addWidget(Label3, 1, 1);
    campos->addWidget(edtRazaoSocial, 1, 2);
    campos->addWidget(btnDespesas, 1, 3);
    campos->addWidget(edt_TipoCnpj, 1, 4);
    campos->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addWidget(Label4);
    v->addWidget(StringGrid, 1);
}

// The five columns follow the order of Resumo::linha, and Transfere reads them by position (0
// number, 1 name, 4 type), so the three must change together. Row 0 holds the titles, with at
// least one row kept under it.
void TfrmConsFornec::FormShow()
{
    StringGrid->setColCount(5);
    if (StringGrid->RowCount() < 2)
        StringGrid->setRowCount(2);
    janelas::montaTitulos(StringGrid,
                          {{"Cnpj/Cpf", 110}, {"Razão Social / Nome", 200}, {"Fantasia", 150}, {"Endereço", 200}, {"Tipo", 40}});
}

void TfrmConsFornec::btnDespesasClick()
{
    // A CPF is padded to the 14-character form: 12345678901 becomes 00012345678901. An empty field
    // becomes all zeros, which the next line takes as no number.
    QString numero = TFuncGerais::completaZerosEsquerda(edtCnpjCpf->text().trimmed(), 14);
    const bool temNumero = TFuncGerais::So_NumerosT(numero).toULongLong() != 0;
    edtCnpjCpf->setText(temNumero ? numero : QString());
    const bool temNome = !edtRazaoSocial->text().isEmpty();
    // A search that found something leaves both fields filled by Transfere, so pressing the button
    // again normally lands here and clears them for a new search.
    if (temNumero && temNome)
    {
        Mensagem(QStringLiteral("Preencha apenas um dos Campos p/ Pesquisa"),
                 QStringLiteral("Consulta Cadastro Fornec/Clientes"));
        edtCnpjCpf->clear();
        edtRazaoSocial->clear();
        edtCnpjCpf->setFocus();
        return;
    }
    if (!temNumero && !temNome)
    {
        Mensagem(QStringLiteral("Informe corretamente os argumentos"), QStringLiteral("Consulta Fornecedores"));
        edtCnpjCpf->clear();
        edtRazaoSocial->clear();
        edtRazaoSocial->setFocus();
        return;
    }
    QList<Resumo> rows;
    if (!janelas::conecta(this))
        return;
    const bool ok = janelas::passoBanco(this, janelas::semConexao(QStringLiteral("Consulta, ConsFornec")),
                                        [&]
                                        {
                                            FornecCliSql sql(meios().banco.conexao());
                                            // The name is raised to capitals for a to z alone, so
                                            // "José" is searched as "JOSé".
                                            rows = temNumero ? sql.procuraNumero(numero)
                                                             : sql.procuraNome(maiusculasAz(edtRazaoSocial->text()));
                                        });
    if (!ok)
        return;
    // No match does not return yet: the empty list still goes through preenche, and the connection
    // is let go, before the method ends.
    if (rows.isEmpty())
    {
        edtCnpjCpf->clear();
        edtRazaoSocial->clear();
        Mensagem(QStringLiteral("Registro Não Encontrado"), QStringLiteral("Consulta Fornecedor/Clientes"));
    }
    QList<QStringList> linhas;
    for (const Resumo &r : rows)
        linhas << r.linha();
    preenche(linhas);
    meios().banco.Desconecta();
    if (rows.isEmpty())
        return;
    // Row 1 is the first hit, just under the titles; it is the answer until another row is picked.
    Public_Chave = 1;
    Transfere();
    StringGrid->setFocus();
}

void TfrmConsFornec::StringGridClick()
{
    // The title row, or no current row, leaves the last choice standing.
    if (StringGrid->Row() < 1)
        return;
    Public_Chave = StringGrid->Row();
    Transfere();
}

void TfrmConsFornec::Transfere()
{
    if (Public_Chave < 1 || Public_Chave >= StringGrid->RowCount())
        return;
    const QString cnpj = StringGrid->Cells(0, Public_Chave);
    // A cell of fewer than three characters counts as no number; otherwise just the digits are
    // kept.
    edtCnpjCpf->setText(cnpj.trimmed().size() < 3 ? QString() : TFuncGerais::So_NumerosT(cnpj));
    edtRazaoSocial->setText(StringGrid->Cells(1, Public_Chave));
    edt_TipoCnpj->setText(StringGrid->Cells(4, Public_Chave));
}

// Text typed but not searched is handed back too, so a caller can receive a name with an empty
// cnpjCpf.
std::optional<FornecedorConsultado> TfrmConsFornec::escolhida() const
{
    FornecedorConsultado f{edtCnpjCpf->text(), edtRazaoSocial->text(), edt_TipoCnpj->text()};
    if (f.cnpjCpf.isEmpty() && f.razaoSocial.isEmpty() && f.tipo.isEmpty())
        return std::nullopt;
    return f;
}

void TfrmConsFornec::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TConsultaLista::closeEvent(event);
}
