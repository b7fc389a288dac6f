/*
 * Shows the registered fiscal integrations, lets the user change the settings of one and makes the
 * saved one the integration in use. FormShow connects and loads the records into Reg_Fiscal, whose
 * order the combo box repeats, so a combo index is also a record index. Exibe copies one record
 * into the fields; Alterar unlocks them, and Gravar builds a record back from the fields, saves it
 * and closes the window. A successful load or save also updates configuracao().revisaoFiscal,
 * which the rest of the program shares. The connection stays open from the load until the window
 * closes.
 */
#include "fiscal/parametros/frm_ParamFiscal.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"

#include "platform/db/DbError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString LocalLeitura = QStringLiteral("Busca SQL Next, ParamFiscal");
const QString LocalGravacao = QStringLiteral("ExecSql Gravação Int.Fiscal ");
const QString LocalGravacao2 = QStringLiteral("ExecSql Gravação Int.Fiscal2 ");
} // namespace

TParam_Fiscal::TParam_Fiscal(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    connect(btnEditar, &QPushButton::clicked, this, &TParam_Fiscal::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TParam_Fiscal::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TParam_Fiscal::btnDesfazClick);
    // activated fires only on a choice by the user, not when code sets the index, so FormShow has
    // to call Exibe itself.
    connect(cb_integracao, &QComboBox::activated, this, &TParam_Fiscal::cb_integracaoChange);
    FormCreate();
}

TParam_Fiscal::~TParam_Fiscal() = default;

void TParam_Fiscal::setupUi()
{
    setObjectName(QStringLiteral("Param_Fiscal"));
    setWindowTitle(QStringLiteral(" Parametrização Fiscal"));
    // The window is destroyed after closing, and m_dados goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto edit = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        TFormBase::setMaxLength(e, tamanho);
        return e;
    };
    edtIntegracaoAtual = edit("edtIntegracaoAtual", 45);
    // Read-only rather than disabled: this field, the id and the integration name are never typed,
    // and btnSalvarClick relies on the last two still holding what Exibe wrote.
    edtIntegracaoAtual->setReadOnly(true);
    cb_integracao = new QComboBox(this);
    cb_integracao->setObjectName(QStringLiteral("cb_integracao"));
    edtId = edit("edtId", 0);
    edtId->setReadOnly(true);
    edtIntegracao = edit("edtIntegracao", 0);
    edtIntegracao->setReadOnly(true);
    edtURL = edit("edtURL", 200);
    edtIdCliente = edit("edtIdCliente", 50);
    edtToken = edit("edtToken", 200);
    edtToken->setEchoMode(QLineEdit::Password); // never shown in the clear
    edtRetornoZip = edit("edtRetornoZip", 100);
    edtAtualizaVersao = edit("edtAtualizaVersao", 100);
    // Hidden and left out of the layout, yet needed: it carries Id_Reservado2 from Exibe to
    // btnSalvarClick, so that a save writes the value back instead of blanking it.
    edtAtualizaVersao->setVisible(false);

    auto *grade = new QGridLayout;
    int linha = 0;
    // Puts label and field on the same grid row; linha advances only in the second call, ready for
    // the next pair.
    const auto poe = [&](const QString &texto, QWidget *w) {
        grade->addWidget(janelas::rotulo(texto, this), linha, 0);
        grade->addWidget(w, linha++, 1);
    };
    poe(QStringLiteral("Integração em Uso: "), edtIntegracaoAtual);
    poe(QStringLiteral("Escolha a Integração"), cb_integracao);
    auto *nota = new QLabel(QStringLiteral("Selecione a Integração Antes de Pressionar o Botão Alterar"), this);
    grade->addWidget(nota, linha++, 1);
    poe(QStringLiteral("Id Integração"), edtId);
    poe(QStringLiteral("Integração Fiscal"), edtIntegracao);
    poe(QStringLiteral("URL"), edtURL);
    poe(QStringLiteral("Id CLiente"), edtIdCliente);
    poe(QStringLiteral("Token"), edtToken);
    poe(QStringLiteral("Local Retorno Rev.Total\nou Cnpj Cadastrado"), edtRetornoZip);
    grade->setColumnMinimumWidth(1, 420);

    btnEditar = new QPushButton(QStringLiteral("Alterar"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setEnabled(false);
    btnDesfaz = new QPushButton(QStringLiteral("Sair"), this);
    btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnDesfaz);

    auto *v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addStretch();
    v->addLayout(botoes);
    // The fields start locked, in step with btnSalvar, until btnEditarClick opens both.
    desabilita();
}

// Created on first use and kept, so the load and the save go through the same object. The window
// owns it; callers only borrow the reference.
revisao::RevisaoFiscalSql &TParam_Fiscal::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<revisao::RevisaoFiscalSql>(TFormBase::meios().banco.conexao());
    return *m_dados;
}

void TParam_Fiscal::FormShow()
{
    // The old content goes first, so a failed connection or read leaves an empty list and not
    // records from an earlier display.
    Reg_Fiscal.clear();
    cb_integracao->clear();
    edtIntegracaoAtual->clear();
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::SemConexaoBanco);
        return;
    }
    // Filled inside the database step and copied to Reg_Fiscal only after the step succeeds.
    QList<revisao::TReg_Fiscal> lidos;
    if (!janelas::passoBanco(this, {.local = LocalLeitura, .texto = QStringLiteral("Erro Conexão c/Banco. %1")},
                             [&] { lidos = sql().integracoes(); }))
        return;
    Reg_Fiscal = lidos;
    // The first record stores in Id_Reservado3 the id of the integration in use. If it holds 3,
    // the record with id 3 supplies the name shown; with no records the id is 0.
    public_id_Integracao = Reg_Fiscal.isEmpty() ? 0 : Reg_Fiscal.first().Id_Reservado3;
    for (const auto &r : std::as_const(Reg_Fiscal))
        cb_integracao->addItem(r.Id_Integrador);
    // When no record has that id the field stays empty, and the shared configuration receives an
    // empty name too.
    for (const auto &r : std::as_const(Reg_Fiscal))
        if (r.id == public_id_Integracao)
        {
            edtIntegracaoAtual->setText(r.Id_Integrador);
            break;
        }
    // Only a read that ran says which integration is in use; one that failed above leaves it as it was.
    configuracao().revisaoFiscal = edtIntegracaoAtual->text();
    if (!Reg_Fiscal.isEmpty())
    {
        cb_integracao->setCurrentIndex(0);
        // The first record is displayed even when another one is in use; edtIntegracaoAtual alone
        // tells which that is.
        Exibe(0);
    }
    btnEditar->setEnabled(!Reg_Fiscal.isEmpty());
}

// An index outside the list, such as the -1 of a combo box without a selection, leaves the fields
// as they are.
void TParam_Fiscal::Exibe(int nIndice)
{
    if (nIndice < 0 || nIndice >= Reg_Fiscal.size())
        return;
    const auto &r = Reg_Fiscal.at(nIndice);
    edtId->setText(QString::number(r.id));
    edtIntegracao->setText(r.Id_Integrador);
    edtURL->setText(r.Id_Url);
    edtIdCliente->setText(r.Id_Cliente);
    edtToken->setText(r.Id_Token);
    edtRetornoZip->setText(r.Id_Reservado1);
    edtAtualizaVersao->setText(r.Id_Reservado2);
}

void TParam_Fiscal::cb_integracaoChange()
{
    Exibe(cb_integracao->currentIndex());
}

void TParam_Fiscal::habilita()
{
    for (QLineEdit *e : {edtURL, edtIdCliente, edtToken, edtRetornoZip, edtAtualizaVersao})
        e->setEnabled(true);
}

void TParam_Fiscal::desabilita()
{
    for (QLineEdit *e : {edtURL, edtIdCliente, edtToken, edtRetornoZip, edtAtualizaVersao})
        e->setEnabled(false);
}

void TParam_Fiscal::btnEditarClick()
{
    // FormShow returns early on a failure without touching the button, so it can still be pressed
    // with nothing loaded.
    if (Reg_Fiscal.isEmpty())
        return;
    btnEditar->setEnabled(false);
    btnSalvar->setEnabled(true);
    // Choosing another integration now would run Exibe and overwrite what is being typed, so the
    // choice is locked during the edit.
    cb_integracao->setEnabled(false);
    habilita();
    edtURL->setFocus();
}

// Saves the record held in the fields and ends in one of three ways: saved, record not found, or a
// database error. The window closes after each of them.
void TParam_Fiscal::btnSalvarClick()
{
    revisao::TReg_Fiscal reg;
    reg.id = edtId->text().toInt();
    reg.Id_Integrador = edtIntegracao->text();
    reg.Id_Url = edtURL->text();
    reg.Id_Cliente = edtIdCliente->text();
    reg.Id_Token = edtToken->text();
    reg.Id_Reservado1 = edtRetornoZip->text();
    reg.Id_Reservado2 = edtAtualizaVersao->text();
    // gravaIntegracao receives passo as its progress marker, and falha captures it by reference,
    // so an error is described by the value it has at that moment and not by this 1.
    int passo = 1;
    bool gravou = false;
    // the text and the log's place name the part of the save that failed
    const auto falha = [&passo](const db::DbError &) -> janelas::Falha
    {
        return {.local = passo == 1 ? LocalGravacao : LocalGravacao2,
                .texto = passo == 1 ? QStringLiteral("Erro de Gravação %1") : QStringLiteral("Erro de Gravação 2 %1")};
    };
    // first() needs a loaded list. That holds because btnSalvar is enabled only by btnEditarClick,
    // after its check for an empty one. The first record's id goes along because that record names
    // the integration in use.
    const bool rodou = janelas::passoBancoPorErro(
        this, falha, [&] { gravou = sql().gravaIntegracao(reg, Reg_Fiscal.first().id, passo); });
    btnEditar->setEnabled(true);
    cb_integracao->setEnabled(true);
    btnSalvar->setEnabled(false);
    desabilita();
    if (gravou)
    {
        // The chosen integration is in use from now on, not only after the next start.
        configuracao().revisaoFiscal = reg.Id_Integrador;
        Mensagem(QStringLiteral("Atualizado"));
    }
    else if (rodou)
        Mensagem(janelas::RegistroNaoEncontrado);
    close();
}

// Leaves without writing, also in the middle of an edit; the typed values are dropped with the
// window.
void TParam_Fiscal::btnDesfazClick()
{
    close();
}

void TParam_Fiscal::closeEvent(QCloseEvent *event)
{
    TFormBase::meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}
