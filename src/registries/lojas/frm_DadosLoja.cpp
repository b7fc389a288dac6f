/*
 * Shows one store's record and lets the user change only its two folders. Showing the window fills
 * the store list from the session and asks for the profile's access. Choosing a store checks the
 * user's right to it, reads its row through LojasSql and spreads it over the fields. The edit
 * button opens the two folder fields, and the save button writes them and locks them again.
 * Reading and saving each connect first and release the connection when done.
 */
#include "registries/lojas/frm_DadosLoja.h"

#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "platform/ui/Dialogs.h"
#include "registries/lojas/dados/LojasSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

using namespace lojas;

namespace
{
const QString TituloDadosLoja = QStringLiteral("Dados da Loja");
const QString Confirma = QStringLiteral("Confirma");

// The window says everything in an untitled plain notice.
janelas::Mostra avisoDadosLoja(QWidget *janela)
{
    // The title handed over by the step is ignored. The lambda keeps the bare window pointer, so
    // it must not outlive the window.
    return [janela](const QString &texto, const QString &) { ui::showMessage(texto, {}, ui::MsgKind::Plain, janela); };
}

// Compares the trimmed code, so "2 " reads "2 - Lucro presumido"; an empty or unlisted code falls
// through to the last text.
QString regimeTexto(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"1")
        return QStringLiteral("1 - Simples");
    if (c == u"2")
        return QStringLiteral("2 - Lucro presumido");
    if (c == u"3")
        return QStringLiteral("3 - Lucro real");
    return QStringLiteral("Não identificado");
}

// Picks the mask by length alone: 14 characters get the CNPJ mask, 11 the CPF mask, and other
// lengths, empty included, come back unchanged.
QString cnpjTexto(const QString &cnpj)
{
    if (cnpj.size() == 14)
        return TFuncGerais::mascaraCNPJ(cnpj);
    if (cnpj.size() == 11)
        return TFuncGerais::mascaraCPF(cnpj);
    return cnpj;
}

// Puts the dash after the fifth character, so "01310100" becomes "01310-100". Empty stays empty
// instead of showing a lone dash, and anything past the eighth character is dropped.
QString cepTexto(const QString &cep)
{
    return cep.isEmpty() ? cep : cep.left(5) + u'-' + cep.mid(5, 3);
}
} // namespace

TfrmDadosLoja::TfrmDadosLoja(QWidget *parent, const janelas::MeiosJanela &m) : QDialog(parent), m_meios(m)
{
    setupUi();
    connect(cmbLojas, &QComboBox::currentIndexChanged, this,
            [this]
            {
                // Filling or clearing the list also moves its index; the flag keeps those moves
                // from being taken for the user's choice and starting a read.
                if (!m_preenchendo)
                    cmbLojasChange();
            });
    connect(btnEditar, &QToolButton::clicked, this, &TfrmDadosLoja::btnEditarClick);
    connect(btnSalvar, &QToolButton::clicked, this, &TfrmDadosLoja::btnSalvarClick);
}

TfrmDadosLoja::~TfrmDadosLoja() = default;

void TfrmDadosLoja::setupUi()
{
    setObjectName(QStringLiteral("frmDadosLoja"));
    setWindowTitle(TituloDadosLoja);
    resize(900, 420);

    cmbLojas = new QComboBox(this);
    auto campo = [this](bool editavel = false)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(!editavel);
        return e;
    };
    // These 21 fields are created read-only and stay so; modoEdicao touches only the two folder
    // fields made after them.
    for (QLineEdit **e : {&edtId, &edtCNPJ, &edtInscricao, &edtRazSoc, &edtFantasia, &edtEndereco, &edtNumero,
                          &edtComplemento, &edtBairro, &edtCidade, &edtUF, &edtCEP, &edtFone, &edtCodigoUF,
                          &edtCodMun, &edtNumFun, &edtNumCheck, &edtMetros, &edtRegime, &edtEmail, &edtGerente})
        *e = campo();
    edtLeitura = campo(true);
    edtGravacao = campo(true);
    TFormBase::setSavedColumn(edtLeitura, QStringLiteral("lojas.leitura"), 150);
    TFormBase::setSavedColumn(edtGravacao, QStringLiteral("lojas.gravacao"), 150);
    btnEditar = janelas::botao(QStringLiteral("btnEditar"), QStringLiteral("Alterar"), QString(), this);
    btnSalvar = janelas::botao(QStringLiteral("btnSalvar"), QStringLiteral("Gravar"), QString(), this);

    auto *g = new QGridLayout(this);
    // Each logical row takes two grid rows, the caption above and the field below: linha 3 lands
    // on rows 6 and 7. The last one, linha 6, ends at row 13, which is why the buttons go to 14
    // and the stretch to 15.
    auto poe = [&](int linha, int coluna, const char *texto, QWidget *w, int largura = 1)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(texto), this), linha * 2, coluna, 1, largura);
        g->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    };
    poe(0, 0, "Loja:", cmbLojas, 2);
    poe(0, 2, "Id:", edtId);
    poe(0, 3, "CNPJ:", edtCNPJ);
    poe(0, 4, "Inscrição:", edtInscricao);
    poe(1, 0, "Razão social:", edtRazSoc, 2);
    poe(1, 2, "Nome fantasia:", edtFantasia);
    poe(1, 3, "Endereço:", edtEndereco);
    poe(1, 4, "Número:", edtNumero);
    poe(2, 0, "Complemento:", edtComplemento);
    poe(2, 1, "Bairro:", edtBairro);
    poe(2, 2, "Cidade/Município:", edtCidade);
    poe(2, 3, "UF:", edtUF);
    poe(2, 4, "CEP:", edtCEP);
    poe(3, 0, "Telefones:", edtFone);
    poe(3, 1, "Código da UF:", edtCodigoUF);
    poe(3, 2, "Código do município:", edtCodMun);
    poe(3, 3, "Número de funcionários:", edtNumFun);
    poe(3, 4, "Número de checkouts:", edtNumCheck);
    poe(4, 0, "Metros quadrados:", edtMetros);
    poe(4, 1, "Regime:", edtRegime);
    poe(4, 2, "E-mail:", edtEmail);
    poe(4, 3, "Gerente:", edtGerente, 2);
    poe(5, 0, "Local de leitura:", edtLeitura, 5);
    poe(6, 0, "Local de gravação:", edtGravacao, 5);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnSalvar);
    g->addLayout(botoes, 14, 0, 1, 5);
    g->setRowStretch(15, 1);
    modoEdicao(false);
}

// The order is that of the first 21 columns of LojasSql::dados, because cmbLojasChange pairs them
// by index; moving a field here would put values under the wrong captions.
QList<QLineEdit *> TfrmDadosLoja::camposLoja() const
{
    return {edtId,       edtCNPJ,     edtInscricao, edtRazSoc, edtFantasia, edtEndereco, edtNumero,
            edtComplemento, edtBairro, edtCidade,   edtUF,     edtCEP,      edtFone,     edtCodigoUF,
            edtCodMun,   edtNumFun,   edtNumCheck,  edtMetros, edtRegime,   edtEmail,    edtGerente};
}

void TfrmDadosLoja::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TfrmDadosLoja::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmDadosLoja::FormShow()
{
    limpaDados();
    edtLeitura->clear();
    edtGravacao->clear();
    m_preenchendo = true;
    cmbLojas->clear();
    const QStringList &lojasRede = m_meios.sessao.lojasRede;
    // Starts at 1, so the first entry of the session's list is not offered; an empty list adds
    // nothing.
    for (int i = 1; i < lojasRede.size(); ++i)
        cmbLojas->addItem(lojasRede[i]);
    // Qt selects the first item added to an empty combo box, so the choice is undone here, still
    // under the flag.
    cmbLojas->setCurrentIndex(-1);
    m_preenchendo = false;
    // Access is asked only once the connection is made. The close is queued because this runs
    // inside the show event, and it takes place when the event loop is back.
    if (!janelas::conectaModulo(m_meios) || !m_meios.acessos.AcessoPerfil(objectName(), TituloDadosLoja))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmDadosLoja::FormClose()
{
    liberaConsultaCompartilhada(m_meios.banco);
    // Qt tests this attribute after the close event, so setting it here is still in time: the
    // window then deletes itself, and a pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmDadosLoja::limpaDados()
{
    for (QLineEdit *e : camposLoja())
        e->clear();
}

void TfrmDadosLoja::modoEdicao(bool edita)
{
    edtLeitura->setEnabled(edita);
    edtGravacao->setEnabled(edita);
    btnEditar->setEnabled(!edita);
    btnSalvar->setEnabled(edita);
}

QString TfrmDadosLoja::codigoLoja() const
{
    // The list entries must start with the two-digit code; "03" is later turned into id 3 by
    // toInt.
    return cmbLojas->currentIndex() < 0 ? QString() : cmbLojas->currentText().left(2);
}

void TfrmDadosLoja::cmbLojasChange()
{
    const QString codigo = codigoLoja();
    if (codigo.isEmpty())
        return;
    // The right to the store is checked before its row is read. On refusal the fields of the store
    // shown before are cleared and the choice is undone, so the code is empty for the other
    // handlers.
    if (!m_meios.acessos.ChecaUsuLoja(codigo))
    {
        limpaDados();
        ui::showMessage(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo, {}, ui::MsgKind::Plain,
                        this);
        m_preenchendo = true;
        cmbLojas->setCurrentIndex(-1);
        m_preenchendo = false;
        if (cmbLojas->isVisible())
            cmbLojas->showPopup();
        return;
    }
    QStringList linha;
    if (!janelas::conectaModulo(m_meios))
        return;
    if (!janelas::passoBanco(m_meios, avisoDadosLoja(this),
                             {.local = QStringLiteral("Erro Select frm_Lojas, Lojas"),
                              .texto = janelas::ErroConexao + u'\n' + janelas::TituloAcessoBanco,
                              .titulo = {}},
                             [&] { linha = LojasSql(m_meios.banco.conexao()).dados(codigo.toInt()); }))
        return;
    // 23 values are the 21 of camposLoja plus the two folders at 21 and 22. The test also keeps
    // the empty answer for an unknown store from being indexed.
    if (linha.size() == 23)
    {
        const QList<QLineEdit *> campos = camposLoja();
        for (int i = 0; i < campos.size(); ++i)
            campos[i]->setText(linha[i]);
        // The loop above wrote the raw values; these three fields are written again in their
        // display form.
        edtCNPJ->setText(cnpjTexto(linha[1]));
        edtCEP->setText(cepTexto(linha[11]));
        edtRegime->setText(regimeTexto(linha[18]));
        edtLeitura->setText(linha[21]);
        edtGravacao->setText(linha[22]);
    }
    fechaConsultaCompartilhada(m_meios.banco);
    m_meios.banco.Desconecta();
}

void TfrmDadosLoja::btnEditarClick()
{
    if (codigoLoja().isEmpty())
    {
        ui::showMessage(QStringLiteral("Informe a Loja"), {}, ui::MsgKind::Plain, this);
        return;
    }
    // No and Cancel both leave everything as it is
    if (!ui::askYesNo(QStringLiteral("Deseja Alterar Local de Leitura / Gravação ?"), Confirma, this))
        return;
    modoEdicao(true);
    edtLeitura->setFocus();
}

void TfrmDadosLoja::btnSalvarClick()
{
    if (!TFormBase::confereTamanhos(this, m_meios, {}))
        return;
    const QString codigo = codigoLoja();
    // a refused store choice leaves edit mode on with no store chosen
    if (codigo.isEmpty())
    {
        ui::showMessage(QStringLiteral("Informe a Loja"), {}, ui::MsgKind::Plain, this);
        return;
    }
    // Declining ends the edit mode without reaching the database.
    if (!ui::askYesNo(QStringLiteral("Podemos Gravar ?"), Confirma, this))
    {
        modoEdicao(false);
        return;
    }
    // Without a connection the edit mode stays on, so the typed folders are kept for another try;
    // the same holds when the write below fails.
    if (!janelas::conectaModulo(m_meios))
        return;
    // the database's text follows the notice; nothing logged
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Problemas na Gravação,Tente Novamente por Gentileza"),
                               .titulo = {},
                               .depois =
                                   [this]
                               {
                                   // The step is told not to disconnect by itself, so a failure
                                   // releases the query and the connection here, in the same order
                                   // as the success path further down.
                                   fechaConsultaCompartilhada(m_meios.banco);
                                   m_meios.banco.Desconecta();
                               },
                               .tituloDetalhe = QString(),
                               .registra = false,
                               .desconecta = false};
    if (!janelas::passoBanco(m_meios, avisoDadosLoja(this), falha,
                             [&]
                             {
                                 LojasSql(m_meios.banco.conexao())
                                     .gravaPastas(codigo.toInt(), edtLeitura->text().trimmed(),
                                                  edtGravacao->text().trimmed());
                             }))
        return;
    fechaConsultaCompartilhada(m_meios.banco);
    m_meios.banco.Desconecta();
    modoEdicao(false);
    ui::showMessage(QStringLiteral("Dados Gravados"), {}, ui::MsgKind::Plain, this);
}
