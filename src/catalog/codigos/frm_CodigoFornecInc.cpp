/*
 * Links a supplier's code, already filled in from a note's item, to a product chosen in the
 * look-up. The user types nothing: every box is disabled, and the look-up supplies the product's
 * number. Saving needs that number and a confirmation, then GravaCodForBanco checks for the pair,
 * inserts it if new and reports the result. The window closes unless the answer begins with ERR,
 * so a failed write can be tried again with the same data.
 */
#include "catalog/codigos/frm_CodigoFornecInc.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace codigos;

// setupUi creates the buttons, so it has to run before the connections are made.
TfrmCodigoFornecInc::TfrmCodigoFornecInc(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCodigoFornecInc::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmCodigoFornecInc::btnDesfazClick);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmCodigoFornecInc::btnConsultaClick);
    FormCreate();
}

// The delegated constructor has built the boxes by now. edt_Id is left empty, and the description
// is the note's own until a chosen product replaces it.
TfrmCodigoFornecInc::TfrmCodigoFornecInc(const CodigoDaNota &item, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmCodigoFornecInc(parent, m)
{
    edt_CnpjFab->setText(item.cnpj);
    edt_RazaoFab->setText(item.razao);
    edt_Descricao->setText(item.descricao);
    edt_CodForn->setText(item.codigo);
}

TfrmCodigoFornecInc::~TfrmCodigoFornecInc() = default;

void TfrmCodigoFornecInc::setupUi()
{
    setWindowTitle(QStringLiteral(" Inclusão de Código de Fornecedor via Importação XML NFe"));
    resize(720, 300);
    auto *layout = new QVBoxLayout(this);
    topoInclusao(this, layout, btnConsulta, btnSalvar, btnDesfaz, lblInstrucao);

    auto *campos = new QGridLayout;
    // Boxes are created disabled and nothing in this class enables them; their text changes
    // through the code alone.
    const auto edit = [this](int max) {
        auto *e = new QLineEdit(this);
        setMaxLength(e, max);
        e->setEnabled(false);
        return e;
    };
    edt_CnpjFab = edit(18);
    edt_RazaoFab = edit(0);
    edt_CodForn = edit(18);
    edt_Id = edit(10);
    edt_Descricao = edit(0);
    // Each logical line takes two grid rows, the label above its box: linha 0 uses rows 0 and 1,
    // linha 1 uses rows 2 and 3. The description is placed by hand in rows 2 and 3 because it
    // spans two columns.
    const auto poe = [&](const QString &rotulo, QWidget *w, int linha, int coluna) {
        campos->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna);
        campos->addWidget(w, linha * 2 + 1, coluna);
    };
    poe(QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab, 0, 0);
    poe(QStringLiteral("Razão Social"), edt_RazaoFab, 0, 1);
    poe(QStringLiteral("Código Fornec."), edt_CodForn, 0, 2);
    poe(QStringLiteral("Código Interno Produto"), edt_Id, 1, 0);
    campos->addWidget(janelas::rotulo(QStringLiteral("Descrição Prod."), this), 2, 1, 1, 2);
    campos->addWidget(edt_Descricao, 3, 1, 1, 2);
    campos->setColumnStretch(0, 2);
    campos->setColumnStretch(1, 4);
    campos->setColumnStretch(2, 2);
    layout->addLayout(campos);
    layout->addLayout(criaEspera(this, img_Produto01, lbl_Aguarde));
    layout->addStretch();
}

// Closes the window at once when the profile has no access to it.
void TfrmCodigoFornecInc::FormShow()
{
    Aguarde(false);
    if (!meios().acessos.AcessoPerfil(QStringLiteral("frmCodigoFornecInc"), windowTitle()))
        close();
}

// Works on the picture and label that criaEspera made in setupUi, so it cannot be called before
// the layout is built.
void TfrmCodigoFornecInc::Aguarde(bool mostra)
{
    mostraEspera(img_Produto01, lbl_Aguarde, mostra);
}

void TfrmCodigoFornecInc::btnConsultaClick()
{
    // With no product chosen the block is skipped, and an earlier choice stays in the boxes.
    if (const auto p = consulta::abre<TfrmConsProd>(this, meios()))
    {
        edt_Id->setText(QString::number(p->id));
        edt_Descricao->setText(p->descricao);
    }
}

// A failed read leaves existe false, the same answer as for a new pair, so the caller goes on to
// the insert. This step also makes the connection: GravaCodForBanco does not call conecta itself,
// so the check must stay ahead of its insert.
bool TfrmCodigoFornecInc::ChecaCodForBanco(const QString &cnpj, const QString &codigo)
{
    bool existe = false;
    janelas::passoBanco(this, janelas::semLeitura(),
                        [&]
                        {
                            janelas::conecta(this);
                            existe = CodigosSql(meios().banco.conexao()).parExiste(cnpj, codigo.trimmed());
                        });
    return existe;
}

void TfrmCodigoFornecInc::btnSalvarClick()
{
    if (edt_Id->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Código do Produto Relacionado"), QStringLiteral("Inclusão"));
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    // A pair that was already registered also answers OK, and so closes the window like a new
    // inclusion.
    if (!GravaCodForBanco(janelas::Estado::Inclui).startsWith(QLatin1String("ERR")))
        close();
}

QString TfrmCodigoFornecInc::GravaCodForBanco(janelas::Estado)
{
    Aguarde(true);
    const QString cnpj = TFuncGeraisBase::So_NumerosT(edt_CnpjFab->text());
    // Finding the pair is not treated as a failure: the user is told, nothing is written and the
    // answer is OK.
    if (ChecaCodForBanco(cnpj, edt_CodForn->text().trimmed()))
    {
        Aguarde(false);
        Mensagem(QStringLiteral("Cnpj e Código Fornecedor já Existente"), QStringLiteral("Verificação Código"));
        return QStringLiteral("OK");
    }
    const auto falha = [this](const db::DbError &e) -> janelas::Falha
    {
        Aguarde(false);
        const QString erro = janelas::textoErro(e);
        // A repeated key gets its own wording in place of the database's text.
        const QString detalhe = e.isUniqueViolation()
                                    ? QStringLiteral("Código Repetido no id_chave, Informe ao Suporte")
                                    : erro;
        return {.local = {},
                .texto = QStringLiteral("Problema de Conexão"),
                .titulo = {},
                .depois = [this, detalhe] { Mensagem(detalhe); },
                .registra = false,
                .desconecta = false};
    };
    // Carries a refusal that raises no exception. The step then counts as done, so the text has to
    // be tested separately before success is announced.
    QString recusa;
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        recusa = CodigosSql(meios().banco.conexao())
                                                     .insereFornec(numeroDe(edt_Id->text()), cnpj14(cnpj),
                                                                   edt_CodForn->text());
                                    }))
        return QStringLiteral("ERR de Acesso a Tabela Cód.Fornec.");
    Aguarde(false);
    if (!recusa.isEmpty())
    {
        Mensagem(recusa, QStringLiteral("Fornecedores / Código"));
        return QStringLiteral("ERR de Acesso a Tabela Cód.Fornec.");
    }
    Mensagem(QStringLiteral("Inclusão com Sucesso"), QStringLiteral("Fornecedores / Código"));
    return QStringLiteral("OK");
}

void TfrmCodigoFornecInc::btnDesfazClick()
{
    close();
}
