/*
 * Edits the scale, price checker and terminal parameters of one store at a time. Choosing a store
 * checks the user's access, reads four packed answers and spreads their fields over the widgets;
 * only then can editing be switched on, which locks the store list until the window saves or
 * closes. Saving turns the widgets back into four rows, hands them to parbalanca::grava and
 * empties the window for the next store. The list positions double as the stored type codes, so
 * the lists, their file names and the saved numbers must stay in step.
 */
#include "pos/parametros/frm_ParBalanca.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "pos/Comum.h"
#include "pos/parametros/dados/ParBalancaSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
// Device type lists: the entry's position is the type code stored in ntipo.
const QStringList TiposBalanca = {QStringLiteral("0-Sem Balança"), QStringLiteral("1-Filizola 12 Caracteres"),
                                  QStringLiteral("2-Filizola 22 Caracteres"), QStringLiteral("3-Toledo Prix 4   "),
                                  QStringLiteral("4-Toledo Prix 6")};
// Runs parallel to TiposBalanca: the entry at a type's position names the files for that type, so
// code 3 gives "TXITENS.TXT". A type added to one list needs its entry in the other.
const QStringList ArquivosBalanca = {QString(), QStringLiteral("CADTXT.TXT e SETORTXT.TXT"),
                                     QStringLiteral("CADTXT.TXT e SETORTXT.TXT"), QStringLiteral("TXITENS.TXT"),
                                     QStringLiteral("ITENSMGV.TXT ")};
const QStringList TiposTiraTeima = {QStringLiteral("0-Sem Tira Teima"), QStringLiteral("1-Gertec c/ Software Velquor"),
                                    QStringLiteral("2-Sweda Tipo Delimitado por ;"),
                                    QStringLiteral("3-Sweda LayOut Novo"), QStringLiteral("4-Tira Teima Velquor")};
// Runs parallel to TiposTiraTeima in the same way; position 0, no device, has no file.
const QStringList ArquivosTiraTeima = {QString(), QStringLiteral("Produtos.Txt"), QStringLiteral("PRODUTOS.TXT"),
                                       QStringLiteral("PRODUTOS.TXT"), QStringLiteral("TIRATEIMA.TXT ")};
// The chosen position is what goes to tip_sec, so the order of these entries must not change.
const QStringList RegrasSecao = {QStringLiteral("0 Mantém a Padrão"), QStringLiteral("1 Utiliza Categoria 4º Nível"),
                                 QStringLiteral("2 Utiliza Categoria 3º Nível")};

// Fields count from 1. In the answers used here 1 is the type code, 3 the first place and 4 the
// second; 5 is the section rule for a scale and a store number for the terminal.
QString campo(int n, const QString &resposta)
{
    return TFuncGerais::Le_Campo(n, resposta);
}

// Undoes the single blank that normaliza stores for an empty text, so the box shows nothing. Only
// leading spaces go; trailing ones stay.
QString semBrancosAEsquerda(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return t.mid(i);
}

// Stored trimmed, one blank when empty; a "|" would break the packed answer that reads it back.
QString normaliza(QLineEdit *e)
{
    QString t = TFuncGerais::campoTripa(e->text()).trimmed();
    if (t.isEmpty())
        t = QStringLiteral(" ");
    // The box is given the same text that is saved, so after a failed write it shows the
    // normalized value, a single blank if it was empty.
    e->setText(t);
    return t;
}

// Selects the entry whose position equals the stored code. With five entries "3" selects position
// 3, while "7", a negative number or an empty text selects nothing (-1), which gravaParametros
// later takes as no choice.
void escolheTipo(QComboBox *c, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    c->setCurrentIndex(ok && n >= 0 && n < c->count() ? n : -1);
}

// Codes below 1 (no device, or nothing chosen) and codes past the list clear the box.
void arquivo(QLineEdit *caixa, const QStringList &arquivos, int codigo)
{
    caixa->setText(codigo >= 1 && codigo < arquivos.size() ? arquivos[codigo] : QString());
}
} // namespace

TfrmParBalanca::TfrmParBalanca(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    // activated fires only on a choice by the user, not on setCurrentIndex. Filling the window
    // from code therefore sets off none of these handlers, and cmbLojasChange has to call the ones
    // it needs.
    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(cb_TipoBalanca, &QComboBox::activated, this, &TfrmParBalanca::cb_TipoBalancaClick);
    connect(cb_TipoBalanca2, &QComboBox::activated, this, &TfrmParBalanca::cb_TipoBalanca2Click);
    connect(cb_TipoTiraTeima, &QComboBox::activated, this, &TfrmParBalanca::cb_TipoTiraTeimaClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmParBalanca::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParBalanca::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmParBalanca::btnDesfazClick);
    FormCreate();
}

TfrmParBalanca::~TfrmParBalanca() = default;

void TfrmParBalanca::setupUi()
{
    setObjectName(QStringLiteral("frmParBalanca"));
    setWindowTitle(QStringLiteral("Parametriza Balanças, Tira Teima, Frente de Loja"));
    resize(760, 620);

    auto texto = [this]
    {
        auto *e = new QLineEdit(this);
        setMaxLength(e, 50);
        return e;
    };
    cmbLojas = new QComboBox(this);
    cb_TipoBalanca = new QComboBox(this);
    cb_TipoBalanca->addItems(TiposBalanca);
    edt_LocBal = texto();
    edt_SecaoPadrao = texto();
    Rd_TipSec = new TRadioGroup(QStringLiteral(" Tipo Seção "), RegrasSecao, this);
    edt_ArqB1 = texto();
    cb_TipoBalanca2 = new QComboBox(this);
    cb_TipoBalanca2->addItems(TiposBalanca);
    edt_LocBal2 = texto();
    edt_SecaoPadrao2 = texto();
    Rd_TipSec2 = new TRadioGroup(QStringLiteral(" Tipo Seção Balança adicional"), RegrasSecao, this);
    edt_ArqB2 = texto();
    cb_TipoTiraTeima = new QComboBox(this);
    cb_TipoTiraTeima->addItems(TiposTiraTeima);
    edt_LocTira = texto();
    edt_ArqbT = texto();
    // These names are derived from the chosen types and are never saved, so the user cannot type
    // in them.
    for (QLineEdit *e : {edt_ArqB1, edt_ArqB2, edt_ArqbT})
        e->setReadOnly(true);
    cb_PDV = new QComboBox(this);
    cb_PDV->addItem(QStringLiteral("0-Tarvela PDV"));
    edt_Leitura = texto();
    edt_Gravacao = texto();
    btnEditar = new QPushButton(QStringLiteral("Altera/Inclui"), this);
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnDesfaz = new QPushButton(QStringLiteral("Abandona"), this);

    auto *raiz = new QVBoxLayout(this);
    auto *loja = new QHBoxLayout;
    loja->addWidget(rotulo(QStringLiteral("Seleciona a Loja"), this));
    loja->addWidget(cmbLojas, 1);
    raiz->addLayout(loja);

    // Builds the box of one device. A null `secao` leaves grid row 2 empty and a null `regra`
    // leaves out the third column, as the price checker needs.
    auto bloco = [this](const QString &titulo, QComboBox *tipo, const QString &rotuloTipo, QLineEdit *local,
                        QLineEdit *secao, const QString &rotuloSecao, TRadioGroup *regra, QLineEdit *arquivos)
    {
        auto *caixa = new QGroupBox(titulo, this);
        auto *g = new QGridLayout(caixa);
        g->addWidget(rotulo(rotuloTipo, this), 0, 0);
        g->addWidget(tipo, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Localização do Arquivo Gerado"), this), 1, 0);
        g->addWidget(local, 1, 1);
        if (secao)
        {
            g->addWidget(rotulo(rotuloSecao, this), 2, 0);
            g->addWidget(secao, 2, 1);
        }
        g->addWidget(rotulo(QStringLiteral("Nome dos Arquivos Gerados"), this), 3, 0);
        g->addWidget(arquivos, 3, 1);
        // Spans the four rows beside the fields, including the file names in row 3.
        if (regra)
            g->addWidget(regra, 0, 2, 4, 1);
        g->setColumnStretch(1, 1);
        return caixa;
    };
    raiz->addWidget(bloco(QStringLiteral("Balança"), cb_TipoBalanca, QStringLiteral("Tipo de Balança"), edt_LocBal,
                          edt_SecaoPadrao, QStringLiteral("Seção Padrão"), Rd_TipSec, edt_ArqB1));
    raiz->addWidget(bloco(QStringLiteral("Balança adicional"), cb_TipoBalanca2,
                          QStringLiteral("Tipo de Balança, adicional"), edt_LocBal2, edt_SecaoPadrao2,
                          QStringLiteral("Seção Padrão balança adicional"), Rd_TipSec2, edt_ArqB2));
    raiz->addWidget(bloco(QStringLiteral("Tira Teima"), cb_TipoTiraTeima, QStringLiteral("Tipo de Tira Teima"),
                          edt_LocTira, nullptr, {}, nullptr, edt_ArqbT));

    // The terminal block is kept but hidden: its values are read and written back with the others.
    auto *pdv = new QGridLayout;
    lblPDV = rotulo(QStringLiteral("PDV"), this);
    lblLeitura = rotulo(QStringLiteral("Pasta de Leitura"), this);
    lblGravacao = rotulo(QStringLiteral("Pasta de Gravação"), this);
    pdv->addWidget(lblPDV, 0, 0);
    pdv->addWidget(cb_PDV, 0, 1);
    pdv->addWidget(lblLeitura, 1, 0);
    pdv->addWidget(edt_Leitura, 1, 1);
    pdv->addWidget(lblGravacao, 2, 0);
    pdv->addWidget(edt_Gravacao, 2, 1);
    raiz->addLayout(pdv);
    // The user cannot reach these widgets, so their values come only from the stored answer. For a
    // store without a terminal row cb_PDV stays at -1 and saving creates none.
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblPDV, cb_PDV, lblLeitura, edt_Leitura, lblGravacao, edt_Gravacao})
        w->setVisible(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnDesfaz);
    raiz->addLayout(botoes);
}

// The Abandona button and a refused access both end in close(), so they pass through here too, and
// FormClose runs before the base class handles the event.
void TfrmParBalanca::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmParBalanca::FormShow()
{
    pos::preencheLojas(cmbLojas, meios().sessao);
    // Desabilita leaves btnEditar alone, so it is switched off separately until a store has been
    // loaded.
    Desabilita();
    btnEditar->setEnabled(false);
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmParBalanca::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

// Empties the fields as well as locking them, so anything still to be saved must be read before
// this call. The store list is unlocked but keeps its selection; a caller that wants it cleared
// does so itself.
void TfrmParBalanca::Desabilita()
{
    for (QLineEdit *e : {edt_LocBal, edt_SecaoPadrao, edt_ArqB1, edt_LocBal2, edt_SecaoPadrao2, edt_ArqB2, edt_LocTira,
                         edt_ArqbT, edt_Leitura, edt_Gravacao})
    {
        e->clear();
        e->setEnabled(false);
    }
    for (QComboBox *c : {cb_TipoBalanca, cb_TipoBalanca2, cb_TipoTiraTeima, cb_PDV})
    {
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    for (TRadioGroup *r : {Rd_TipSec, Rd_TipSec2})
    {
        // The rules fall back to the first option rather than to none, unlike the type lists.
        r->setItemIndex(0);
        r->setEnabled(false);
    }
    cmbLojas->setEnabled(true);
    btnSalvar->setEnabled(false);
    btnDesfaz->setEnabled(false);
}

// The three file name boxes are left out and stay disabled. The store list is locked because
// btnSalvarClick takes the store from it at save time: changing it midway would send these values
// to another store.
void TfrmParBalanca::Habilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             edt_LocBal, edt_SecaoPadrao, edt_LocBal2, edt_SecaoPadrao2, edt_LocTira, edt_Leitura, edt_Gravacao,
             cb_TipoBalanca, cb_TipoBalanca2, cb_TipoTiraTeima, cb_PDV, Rd_TipSec, Rd_TipSec2})
        w->setEnabled(true);
    cmbLojas->setEnabled(false);
    btnEditar->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnDesfaz->setEnabled(true);
}

void TfrmParBalanca::cmbLojasChange()
{
    const QString loja = pos::lojaEscolhida(cmbLojas);
    if (loja.isEmpty())
        return;
    // A store the user may not open is deselected before anything is read, and the list drops down
    // again for another choice.
    if (!meios().acessos.ChecaUsuLoja(loja))
    {
        Mensagem(pos::semPermissao(loja), QStringLiteral("Seleção de Loja"));
        cmbLojas->setCurrentIndex(-1);
        if (cmbLojas->isVisible())
            cmbLojas->showPopup();
        return;
    }
    std::array<QString, 4> r;
    bool conectou = true;
    // `depois` gives the message and disconnects by itself, so the flags for both are false.
    const janelas::Falha falha{.local = {},
                               .depois =
                                   [this]
                               {
                                   ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
                                   meios().banco.Desconecta();
                               },
                               .registra = false,
                               .desconecta = false,
                               .avisa = false};
    // There are two ways to fail: the step itself, or conecta returning false inside a step that
    // ends normally. Either way the method leaves before touching a field, and nothing half read
    // is shown.
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 conectou = janelas::conecta(this);
                                 if (conectou)
                                     r = parbalanca::le(meios().banco.conexao(), loja.toInt());
                             }) ||
        !conectou)
        return;
    // A store without a row shows empty fields, so another store's values are never saved for it.
    auto escala = [&](const QString &resposta, QComboBox *tipo, QLineEdit *local, QLineEdit *secao, TRadioGroup *regra)
    {
        escolheTipo(tipo, campo(1, resposta));
        local->setText(semBrancosAEsquerda(campo(3, resposta)));
        secao->setText(semBrancosAEsquerda(campo(4, resposta)));
        // toInt gives 0 for a blank or non-numeric field, so such a rule becomes "0 Mantém a
        // Padrão"; "2" selects the third option.
        const int n = campo(5, resposta).trimmed().toInt();
        regra->setItemIndex(resposta.isEmpty() ? 0 : n);
    };
    escala(r[0], cb_TipoBalanca, edt_LocBal, edt_SecaoPadrao, Rd_TipSec);
    escala(r[1], cb_TipoBalanca2, edt_LocBal2, edt_SecaoPadrao2, Rd_TipSec2);
    // The price checker uses only the type and the place of its answer.
    escolheTipo(cb_TipoTiraTeima, campo(1, r[2]));
    edt_LocTira->setText(semBrancosAEsquerda(campo(3, r[2])));
    escolheTipo(cb_PDV, campo(1, r[3]));
    edt_Leitura->setText(semBrancosAEsquerda(campo(3, r[3])));
    edt_Gravacao->setText(semBrancosAEsquerda(campo(4, r[3])));
    if (!r[3].isEmpty())
    {
        // Field 5 of the terminal answer is a store number, and the list moves to it when it is
        // there; otherwise the selection stays. As this does not fire activated, the store is not
        // loaded a second time.
        const int i = pos::indiceDaLoja(cmbLojas, campo(5, r[3]).trimmed().toInt());
        if (i >= 0)
            cmbLojas->setCurrentIndex(i);
    }
    // The types were set from code, so the file names are refreshed by hand. This call covers both
    // scales.
    cb_TipoBalancaClick();
    cb_TipoTiraTeimaClick();
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    // Editing opens only at the end of a complete load.
    btnEditar->setEnabled(true);
}

void TfrmParBalanca::btnEditarClick()
{
    Habilita();
}

// The additional scale's file name depends on the main type too, so it is refreshed along with it.
void TfrmParBalanca::cb_TipoBalancaClick()
{
    arquivo(edt_ArqB1, ArquivosBalanca, cb_TipoBalanca->currentIndex());
    cb_TipoBalanca2Click();
}

// With main type 0 and additional type 4 the code passed is -1 and the box is cleared; with main
// type 3 it is 4 and shows "ITENSMGV.TXT ".
void TfrmParBalanca::cb_TipoBalanca2Click()
{
    // the additional scale's files follow its own type only while a main scale is chosen
    arquivo(edt_ArqB2, ArquivosBalanca, cb_TipoBalanca->currentIndex() < 1 ? -1 : cb_TipoBalanca2->currentIndex());
}

void TfrmParBalanca::cb_TipoTiraTeimaClick()
{
    arquivo(edt_ArqbT, ArquivosTiraTeima, cb_TipoTiraTeima->currentIndex());
}

// Must run inside a connected passoBanco step, since it uses the connection directly and
// parbalanca::grava throws on failure. It reads the widgets, so it has to come before Desabilita.
void TfrmParBalanca::gravaParametros(const QString &loja)
{
    using Campos = parbalanca::Parametro::Campos;
    // `lista` supplies the stored code and `exige` decides whether a missing row may be created.
    // Position 0, no device, counts as a choice: the row is created with ntipo 0.
    const auto parametro = [](const char *tipo, const char *descricao, QComboBox *lista, QComboBox *exige,
                              const QString &loc, const QString &loc2, int sec, Campos campos)
    {
        // the list whose choice allows creating the row
        return parbalanca::Parametro{.tipo = QString::fromLatin1(tipo),
                                     .descricao = QString::fromUtf8(descricao),
                                     .cria = exige->currentIndex() >= 0,
                                     .ntipo = lista->currentIndex(),
                                     .loc = loc,
                                     .loc2 = loc2,
                                     .sec = sec,
                                     .campos = campos};
    };
    // The default section has no column of its own: it travels as loc2, the place where the
    // terminal row keeps its writing folder.
    const QString bal1 = normaliza(edt_LocBal), sec1 = normaliza(edt_SecaoPadrao);
    const QString bal2 = normaliza(edt_LocBal2), sec2 = normaliza(edt_SecaoPadrao2);
    const QString tira = normaliza(edt_LocTira);
    const QString leitura = normaliza(edt_Leitura), gravacao = normaliza(edt_Gravacao);
    // The additional scale requires the main list: with a main type chosen and no additional one,
    // a missing "ba2" row is created with ntipo -1, which loads again as no selection. The blank
    // loc2 of "tir" and the -1 rules of "tir" and "pdv" matter only on insert, as their updates
    // leave those columns out.
    const QList<parbalanca::Parametro> parametros{
        parametro("bal", "Carga Balança Principal", cb_TipoBalanca, cb_TipoBalanca, bal1, sec1, Rd_TipSec->ItemIndex(),
                  Campos::Balanca),
        parametro("ba2", "Carga Balança Secundária", cb_TipoBalanca2, cb_TipoBalanca, bal2, sec2,
                  Rd_TipSec2->ItemIndex(), Campos::Balanca),
        parametro("tir", "Tipo de Tira Teima", cb_TipoTiraTeima, cb_TipoTiraTeima, tira, QStringLiteral(" "), -1,
                  Campos::Tira),
        parametro("pdv", "PDV Frente de Loja", cb_PDV, cb_PDV, leitura, gravacao, -1, Campos::Pdv),
    };
    parbalanca::grava(meios().banco.conexao(), loja.toInt(), parametros);
}

void TfrmParBalanca::btnSalvarClick()
{
    if (!Confirma(QStringLiteral("Deseja gravar os novos parâmetros?")))
        return;
    const QString loja = pos::lojaEscolhida(cmbLojas);
    if (loja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja por Gentileza"), QStringLiteral("Escolha a Loja"));
        return;
    }
    bool conectou = true;
    if (!janelas::passoBanco(this, semLeitura(),
                             [&]
                             {
                                 conectou = janelas::conecta(this);
                                 // the four rows are saved together or not at all
                                 if (conectou)
                                     gravaParametros(loja);
                             }) ||
        !conectou)
        return;
    // Only after a successful write, because it empties the fields. After a failure the method has
    // already returned and the typed values are still there for another try.
    Desabilita();
    cmbLojas->setCurrentIndex(-1);
    Mensagem(QStringLiteral("Parâmetros gravados com Sucesso"), QStringLiteral("Gravação de Parâmetros"));
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    // No store is loaded any more; cmbLojasChange switches it on again.
    btnEditar->setEnabled(false);
}

// Drops the edits by closing the window, without restoring the loaded values.
void TfrmParBalanca::btnDesfazClick()
{
    close();
}
