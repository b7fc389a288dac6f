/*
 * Runs the window in three steps: the look-up fills the product boxes and opens the price fields,
 * saving checks the boxes and writes them, and a successful write closes the window. The boxes
 * themselves hold the state: the checks and the write read their text, so a corrected quantity or
 * a padded barcode reaches the insert through them. Desabilita is both the starting state and the
 * way out of a failed write, and it empties the barcode as well as locking the fields. Database
 * failures come back as text beginning with ERR, which the save step tests.
 */
#include "catalog/codigos/frm_CodigoBarrasInc.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace codigos;

namespace
{
// Written with a decimal comma, the form in which the number boxes are reset.
const QString Zero = QStringLiteral("0,00");
}

// The widgets must exist before their signals are connected, and Desabilita comes last because it
// locks and resets what setupUi built.
TfrmCodigoBarrasInc::TfrmCodigoBarrasInc(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCodigoBarrasInc::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmCodigoBarrasInc::btnDesfazClick);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmCodigoBarrasInc::btnConsultaClick);
    FormCreate();
    OnKeyPress(edt_Quantidade, &TFormBase::SoNumerosDecimais);
    Desabilita();
}

// The texts go in after the delegated constructor, whose closing Desabilita would otherwise wipe
// the barcode. edt_Id stays empty, so validacoes refuses to save until the look-up has supplied a
// product.
TfrmCodigoBarrasInc::TfrmCodigoBarrasInc(const EanDaNota &item, QWidget *parent, const janelas::Meios &m)
    : TfrmCodigoBarrasInc(parent, m)
{
    edt_Ean->setText(item.ean);
    edt_Descricao->setText(item.descricao);
}

TfrmCodigoBarrasInc::~TfrmCodigoBarrasInc() = default;

void TfrmCodigoBarrasInc::setupUi()
{
    setWindowTitle(QStringLiteral(" Inclusão de Código de Barras via Importação de XML NFe"));
    resize(760, 420);
    auto *layout = new QVBoxLayout(this);
    topoInclusao(this, layout, btnConsulta, btnSalvar, btnDesfaz, lblInstrucao);

    auto *produto = new QGridLayout;
    edt_Id = new QLineEdit(this);
    setMaxLength(edt_Id, 10);
    edt_Id->setEnabled(false);
    edt_Descricao = new QLineEdit(this);
    edt_Descricao->setEnabled(false);
    produto->addWidget(janelas::rotulo(QStringLiteral("Código Interno Produto"), this), 0, 0);
    produto->addWidget(janelas::rotulo(QStringLiteral("Descrição Prod."), this), 0, 1);
    produto->addWidget(edt_Id, 1, 0);
    produto->addWidget(edt_Descricao, 1, 1);
    produto->setColumnStretch(1, 3);
    produto->setColumnStretch(0, 1);
    layout->addLayout(produto);

    auto *campos = new QGridLayout;
    criaCampos(this, campos);
    layout->addLayout(campos);
    layout->addStretch();
    // This has to follow criaCampos, which sets up the shared boxes; the web-shop choice stays
    // hidden and unticked in this window.
    Ck_eCommerce->setVisible(false);
    Ck_eCommerce->setChecked(false);
}

// A profile without access sees the window close as soon as it is shown.
void TfrmCodigoBarrasInc::FormShow()
{
    Aguarde(false);
    if (!meios().acessos.AcessoPerfil(QStringLiteral("frmCodigoBarrasInc"), windowTitle()))
        close();
}

// Starts the entry once a product is chosen: the quantity is emptied for typing, the other numbers
// are locked at zero, and edt_Ean keeps the code it was given.
void TfrmCodigoBarrasInc::Habilita()
{
    edt_Quantidade->setEnabled(true);
    edt_Quantidade->clear();
    for (QLineEdit *e : {edt_Percentual, edt_Venda, edt_QtdAtacado, edt_DescAtacado, edt_VendaAtac, edt_AtacTotal})
    {
        e->setEnabled(false);
        e->setText(Zero);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Ck_eCommerce, Rd_TipoPreco, Rd_MultDiv, Rd_Atacado})
        w->setEnabled(true);
    foca(edt_Quantidade);
}

void TfrmCodigoBarrasInc::Desabilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Ean, edt_Quantidade, edt_Percentual, edt_Venda,
                                                       edt_QtdAtacado, edt_DescAtacado, edt_VendaAtac, edt_AtacTotal,
                                                       Ck_eCommerce, Rd_TipoPreco, Rd_MultDiv, Rd_Atacado})
        w->setEnabled(false);
    edt_Ean->clear();
    for (QLineEdit *e : {edt_Quantidade, edt_Percentual, edt_Venda, edt_QtdAtacado, edt_DescAtacado, edt_VendaAtac,
                         edt_AtacTotal})
        e->setText(Zero);
}

void TfrmCodigoBarrasInc::btnConsultaClick()
{
    const auto p = consulta::abre<TfrmConsProd>(this, m_faces);
    if (p)
    {
        edt_Id->setText(QString::number(p->id));
        edt_Descricao->setText(p->descricao);
    }
    if (p)
        Habilita();
    else
        Desabilita();
}

// The barcode is looked up in the same ean14 form that is later saved. Just the one exact answer
// compared below lets it pass, so rewording that answer in consultaEan would block every save;
// other answers are shown as they came.
bool TfrmCodigoBarrasInc::validacoes()
{
    Aguarde(true);
    const QString resposta = consultaEan(m_faces.leituras, meios().erros, ean14(edt_Ean->text()));
    Aguarde(false);
    if (resposta != u"EAN Não Encontrado")
    {
        Mensagem(resposta, QStringLiteral("Consulta EAN"));
        return false;
    }
    // a package quantity left at zero is one, not a missing field
    if (valorDe(edt_Quantidade->text()) <= Money())
        edt_Quantidade->setText(QStringLiteral("1"));
    QString pendente = checaRegras();
    // A missing product replaces whatever checaRegras found, so the user gets one message at a
    // time.
    if (edt_Id->text().trimmed().isEmpty())
        pendente = QStringLiteral("Informe o Produto");
    if (pendente.isEmpty())
        return true;
    Mensagem(pendente, QStringLiteral("Validações Códigos de Barras"));
    return false;
}

void TfrmCodigoBarrasInc::btnSalvarClick()
{
    if (!validacoes())
        return;
    // A code whose number is 0, such as one made up of zeros, is refused here even when validacoes
    // has let it pass.
    if (numeroDe(edt_Ean->text()) == 0)
    {
        Mensagem(QStringLiteral("Código de Barras Inválido"), QStringLiteral("Inclusão"));
        Desabilita();
        return;
    }
    if (edt_Id->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Código do Produto Relacionado"), QStringLiteral("Inclusão"));
        Desabilita();
        return;
    }
    // The row is built from the boxes, so the padded code must be put back before the write.
    edt_Ean->setText(ean14(edt_Ean->text()));
    if (GravaEanBanco(janelas::Estado::Inclui).startsWith(QLatin1String("ERR")))
    {
        Desabilita();
        return;
    }
    close();
}

// The statement is an insert whatever operacao says; the argument decides whether the success
// message appears.
QString TfrmCodigoBarrasInc::GravaEanBanco(janelas::Estado operacao)
{
    Aguarde(true);
    // the refusal is shown, not passed over
    const auto falha = [this](const db::DbError &)
    {
        // A failed step returns before the normal Aguarde(false) below, so the handler has to end
        // the wait itself.
        Aguarde(false);
        return janelas::Falha{.local = QStringLiteral("Erro de Gravação EAN , CodigoBarrasInc"),
                              .texto = QStringLiteral("%1"),
                              .titulo = {},
                              .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(
            this, falha,
            [&]
            {
                // Connecting inside the step lets a DbError raised here reach falha just like one
                // from the insert.
                janelas::conecta(this);
                CodigosSql(meios().banco.conexao()).insereEan(linhaDosCampos(numeroDe(edt_Id->text())));
            }))
        return QStringLiteral("ERR de Acesso a Tabela EAN");
    Aguarde(false);
    if (operacao == janelas::Estado::Inclui)
        Mensagem(QStringLiteral("Incluído com Sucesso"), QStringLiteral("EAN / Produtos / Loja"));
    return QStringLiteral("OK");
}

void TfrmCodigoBarrasInc::btnDesfazClick()
{
    close();
}
