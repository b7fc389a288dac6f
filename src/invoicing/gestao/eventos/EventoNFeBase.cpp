/*
 * Gives the NF-e event windows their common form and steps. montaCampos builds the widgets and
 * must run before FormShow, which fills the store list; choosing a store sets pLoja, the
 * two-character code that the permission check, the certificate search and the note lookup all
 * use. Prepara runs the checks and loads certificate and settings into DOVaNFe1, AchaNota fetches
 * the note, TextoDoEvento turns the typed text into what is sent, and StatusEvento picks the
 * answer out of the component's reply. Optional widgets are tested for null where a window may
 * lack them.
 */
#include "invoicing/gestao/eventos/EventoNFeBase.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "invoicing/gestao/Comum.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/componente/TextoNFe.h"
#include "nfe/xml/pcnRetEnvEventoNFe.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/TextoSaida.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QLineEdit *campoEventoNFeBase(QWidget *pai, const char *nome, bool somenteLeitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}
} // namespace

TEventoNFeBase::TEventoNFeBase(QWidget *parent, const janelas::Meios &m) : TBaseNFe(parent, m)
{
    // The issuing parts of the base stay hidden; the heading, the certificate label and the browser serve.
    nfe::gestao::escondeBase(this, {lbl_MensagemNFe, lbl_Certificado, wbRespWeb});
    lbl_MensagemNFe->setText(QStringLiteral("< Consulta NFe Sefaz >"));
    // Progress of the component's calls ends up in lbl_Status, which exists only after
    // montaCampos, so no call may start before that.
    DOVaNFe1.OnStatusChange = [this] { DOVaNFe1StatusChange(); };
}

// The window's layout must already be a QVBoxLayout, as the cast gives null for any other kind.
// Without comTexto no text box is created, and without comNota none of the note fields. Btc3 is
// connected to close here; Btc1 gets its caption but no click handler.
void TEventoNFeBase::montaCampos(bool comTexto, const QString &acao, bool comNota)
{
    auto *raiz = qobject_cast<QVBoxLayout *>(layout());
    auto *g = new QGridLayout;
    cb_Loja = new QComboBox(this);
    cb_Loja->setObjectName(QStringLiteral("cb_Loja"));
    int l = 0;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), l, 0);
    g->addWidget(cb_Loja, l++, 1, 1, 3);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, [this] { cb_LojaChange(); });
    OnKeyDown(cb_Loja, &TFormBase::keydown);
    if (comNota)
        montaNota(g, l);
    if (comTexto)
    {
        raiz->addWidget(janelas::rotulo(QStringLiteral("Texto entre 15 e 300 Caracteres :"), this));
        mm_Texto = new QPlainTextEdit(this);
        mm_Texto->setObjectName(QStringLiteral("mm_Texto"));
        mm_Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
        mm_Texto->setFixedHeight(90);
        raiz->addWidget(mm_Texto);
    }
    // An empty slot between the text box and the status labels, kept in a member so that widgets
    // can be put there later without disturbing the order.
    meio = new QVBoxLayout;
    raiz->addLayout(meio);
    lbl_Aguarde = new QLabel(QStringLiteral("Acesso ao Banco ..."), this);
    lbl_Aguarde->hide();
    lbl_Status = new QLabel(QStringLiteral("*"), this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    raiz->addWidget(lbl_Aguarde);
    raiz->addWidget(lbl_Status);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    Btc1 = new QPushButton(acao, this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    raiz->addLayout(botoes);
    connect(Btc3, &QPushButton::clicked, this, &QWidget::close);
}

// Adds the note fields to the grid from row l on. The input lengths, 9 and 3, are the widths
// edt_NotaKeyPress pads to; the other five fields are read-only and filled by code.
void TEventoNFeBase::montaNota(QGridLayout *g, int l)
{
    edt_Nota = campoEventoNFeBase(this, "edt_Nota", false);
    TFormBase::setNumbersOnly(edt_Nota);
    TFormBase::setMaxLength(edt_Nota, 9);
    edt_Serie = campoEventoNFeBase(this, "edt_Serie", false);
    TFormBase::setNumbersOnly(edt_Serie);
    TFormBase::setMaxLength(edt_Serie, 3);
    edt_Chave = campoEventoNFeBase(this, "edt_Chave", true);
    // An access key has 44 digits; measuring 48 zeros in the field's own font leaves a little room
    // for the frame.
    edt_Chave->setMinimumWidth(edt_Chave->fontMetrics().horizontalAdvance(QString(48, u'0')));
    edt_Destinatario = campoEventoNFeBase(this, "edt_Destinatario", true);
    edt_Status = campoEventoNFeBase(this, "edt_Status", true);
    edt_Protocolo = campoEventoNFeBase(this, "edt_Protocolo", true);
    edt_Motivo = campoEventoNFeBase(this, "edt_Motivo", true);
    g->addWidget(janelas::rotulo(QStringLiteral("Número Nota"), this), l, 0);
    g->addWidget(edt_Nota, l, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Série"), this), l, 2);
    g->addWidget(edt_Serie, l++, 3);
    const std::pair<const char *, QLineEdit *> lidos[] = {{"Chave NFe", edt_Chave},
                                                          {"Destinatário", edt_Destinatario},
                                                          {"Status", edt_Status},
                                                          {"Protocolo", edt_Protocolo},
                                                          {"Motivo", edt_Motivo}};
    for (const auto &[rot, e] : lidos)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(rot), this), l, 0);
        g->addWidget(e, l++, 1, 1, 3);
    }
    OnKeyPress(edt_Nota, &TEventoNFeBase::edt_NotaKeyPress);
    OnKeyPress(edt_Serie, &TEventoNFeBase::edt_NotaKeyPress);
    for (QWidget *w : {static_cast<QWidget *>(edt_Nota), static_cast<QWidget *>(edt_Serie)})
        OnKeyDown(w, &TFormBase::keydown);
}

void TEventoNFeBase::closeEvent(QCloseEvent *event)
{
    TBaseNFe::FormClose();
    meios().banco.Desconecta();
    TBaseNFe::closeEvent(event);
}

void TEventoNFeBase::aguarde(bool sim)
{
    lbl_Aguarde->setVisible(sim);
    // Lets the label be painted before a blocking call starts. User input is held back, so a click
    // cannot start a second operation in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEventoNFeBase::FormShow()
{
    Limpa();
    if (mm_Texto)
        mm_Texto->clear();
    // Adding the first item to an empty combo box selects it, which would run cb_LojaChange and
    // set pLoja to a store nobody chose.
    const QSignalBlocker bloqueio(cb_Loja);
    cb_Loja->clear();
    // Entry 0 of lojasRede is left out of the list.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Loja->addItem(sessao().lojasRede.at(i));
    cb_Loja->setCurrentIndex(-1);
    // With the signals blocked, resetting the index does not reach cb_LojaChange, so the code is
    // cleared by hand.
    pLoja.clear();
}

void TEventoNFeBase::cb_LojaChange()
{
    const QString entrada = cb_Loja->currentText();
    // The entries must begin with the two-character store code: "01 Centro" gives "01". With
    // nothing selected the text is empty, and Prepara then stops at its first check.
    pLoja = entrada.left(2);
}

// On Enter the number is filled with zeros on the left, "123" to "000000123" and a series "1" to
// "001". AchaNota joins these texts into the note's id, where the widths matter.
void TEventoNFeBase::edt_NotaKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Sender == edt_Nota)
        edt_Nota->setText(TFuncGerais::completaZerosEsquerda(edt_Nota->text(), 9));
    else if (Sender == edt_Serie)
        edt_Serie->setText(TFuncGerais::completaZerosEsquerda(edt_Serie->text(), 3));
}

void TEventoNFeBase::ExibeStatus(const QString &texto)
{
    lbl_Status->setText(texto);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEventoNFeBase::DOVaNFe1StatusChange()
{
    static const QHash<int, QString> textos = {
        {stNFeStatusServico, QStringLiteral("Verificando Status do servico...")},
        {stNFeRecepcao, QStringLiteral("Enviando dados da NFe...")},
        {stNFeRetRecepcao, QStringLiteral("Recebendo dados da NFe...")},
        {stNFeCancelamento, QStringLiteral("Enviando cancelamento de NFe...")},
        {stNFeInutilizacao, QStringLiteral("Enviando pedido de Inutilização...")},
        {stNFeRecibo, QStringLiteral("Consultando Recibo de Lote...")},
        {stNFeCadastro, QStringLiteral("Consultando Cadastro...")},
        {stNFeEmail, QStringLiteral("Enviando Email...")},
        {stNFeCCe, QStringLiteral("Enviando Carta de Correção...")},
        {stNFeEvento, QStringLiteral("Enviando Evento...")}};
    // A status outside the table keeps the last message on screen, but events are still processed
    // so that the window goes on repainting.
    const auto it = textos.constFind(int(DOVaNFe1.Status()));
    if (it != textos.cend())
        ExibeStatus(*it);
    else
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The note fields exist only in windows built with comNota, hence the null test. Key, recipient,
// number and series stay as they are.
void TEventoNFeBase::Limpa()
{
    for (QLineEdit *e : {edt_Protocolo, edt_Status, edt_Motivo})
        if (e)
            e->clear();
}

// Runs the checks in order and stops at the first that fails, after a message: store, permission,
// text, certificate, settings and, with imprime, the DANFE. What needs no certificate comes first.
// Each failure goes through falha, which hides the wait label; on success the label is left alone,
// so hiding it is up to the caller. checaLoja also reaches BuscaCertificados, and an empty
// checaTexto skips the text check.
bool TEventoNFeBase::Prepara(bool checaLoja, bool imprime, const std::function<bool()> &checaTexto)
{
    const auto falha = [this]
    {
        aguarde(false);
        return false;
    };
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Informe a Loja"));
        return falha();
    }
    if (checaLoja && !meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return falha();
    }
    if (checaTexto && !checaTexto())
        return falha();
    // Hidden before the search, so that a failure does not leave the validity of the previous
    // store's certificate on show.
    lbl_Certificado->hide();
    if (!BuscaCertificados(pLoja, checaLoja))
    {
        Mensagem(QStringLiteral("Não foi Possível Ler Certificado, Tente em Instantes"),
                 QStringLiteral("Lendo Dados de Certificado"));
        return falha();
    }
    lbl_Certificado->setText(QStringLiteral("Validade Certificado: ") + pValidade);
    lbl_Certificado->show();
    // Loads the settings into DOVaNFe1, the same component whose configuration TextoDoEvento
    // reads.
    if (!LeConfiguracoes(DOVaNFe1))
    {
        Mensagem(QStringLiteral("Não foi Possível Ler as Configurações de Emissão"),
                 QStringLiteral("Lendo Configurações do Emissor"));
        Mensagem(QStringLiteral("Tente Novamente, por Gentileza"), QStringLiteral("Lendo Configurações do Emissor"));
        return falha();
    }
    if (imprime && !DanfeDoEvento(false))
        return falha();
    return true;
}

std::optional<emissao::NotaEmitida> TEventoNFeBase::AchaNota()
{
    std::optional<emissao::NotaEmitida> nota;
    // Store, series and number in their full widths: "01", "001" and "000000123" look for
    // 01001000000123.
    const QString idNfe = pLoja + edt_Serie->text() + edt_Nota->text();
    // A failed read and a note that does not exist end the same way, with one message and no
    // value; the fields are filled only when the note is found.
    if (!leu([&] { nota = emissao::leNotaEmitida(meios().banco, m_faces.leituras, idNfe); }) || !nota)
    {
        Mensagem(QStringLiteral("Não Achei a Nota na Loja em nosso Banco de Dados"),
                 QStringLiteral("Acesso ao Banco de NFe Emitidas"));
        return std::nullopt;
    }
    edt_Chave->setText(nota->chave);
    edt_Destinatario->setText(nota->destinatario);
    return nota;
}

// Searches the component's last reply for the event with this key, type and sequence; all three
// are needed because one note can have several events. The result is the status code as text, 135
// giving "135", or empty when nothing matches or the code is not positive. motivo and protocolo
// are optional and are written only on a match, so the caller should give them a starting value.
QString TEventoNFeBase::StatusEvento(const QString &chave, int tipo, int sequencia, QString *motivo, QString *protocolo)
{
    const TRetEventoNFe &ret = DOVaNFe1.WebServices().EnvEvento().EventoRetorno();
    for (int i = 0; i < ret.retEvento.Count(); ++i)
    {
        const TRetInfEvento &r = ret.retEvento[i].RetInfEvento;
        if (r.chNFe == chave && int(r.tpEvento) == tipo && r.nSeqEvento == sequencia)
        {
            if (motivo)
                *motivo = r.xMotivo;
            if (protocolo)
                *protocolo = r.nProt;
            return r.cStat > 0 ? QString::number(r.cStat) : QString();
        }
    }
    return {};
}

// Shortens an error text to the authority's rejection. "Falha: Rejeicao 204[recibo]" becomes
// "ERR.Rejeicao 204". A bracket standing before the word does not cut it, and the text then runs
// from the word to the end. Without a bracket, or without the word, the whole trimmed text is
// kept.
QString TEventoNFeBase::Digesto(const QString &erro)
{
    QString t = erro.trimmed();
    const qsizetype rej = t.indexOf(QStringLiteral("Rejeicao"));
    if (rej >= 0)
    {
        const qsizetype colchete = t.indexOf(u'[');
        if (colchete >= 0)
            t = colchete > rej ? t.mid(rej, colchete - rej) : t.mid(rej);
    }
    return QStringLiteral("ERR.") + t;
}

// The result ends in a slash in both cases, which GravaCopia needs because it appends the file
// name directly. A blank setting falls back to Docs under the program's folder.
QString TEventoNFeBase::PastaNFe() const
{
    const QString p = Public_PathSalvar.trimmed();
    if (p.isEmpty())
        return programdir::path() + QStringLiteral("Docs/");
    return p.endsWith(u'/') ? p : p + u'/';
}

bool TEventoNFeBase::GravaCopia(const QString &nome, const QString &conteudo)
{
    if (!TFuncGerais::ChecaCriaSub(PastaNFe()))
        return false;
    const QString arquivo = PastaNFe() + nome;
    // The result is ignored because there may be no earlier copy; whether the file can be written
    // is decided by the open below.
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString linha = conteudo;
    // The copy is a single line. Each break character becomes one space, so a CR LF pair leaves
    // two.
    linha.replace(u'\n', u' ').replace(u'\r', u' ');
    // The flush brings out a failure of the buffered write, such as a full disk, while it can
    // still be returned as false.
    return f.write(linha.toUtf8()) >= 0 && f.flush();
}

// Configures the report component and explains a failure to the user. marcaCabecalho also leaves
// the problem in the window's heading, where it stays after the message is closed; Prepara passes
// false.
bool TEventoNFeBase::DanfeDoEvento(bool marcaCabecalho)
{
    if (ConfiguraDanfe(DOVaNFeDANFEFR1))
        return true;
    Mensagem(QStringLiteral("Problemas ao Configurar o DANFE, avise ao Suporte, por gentileza"),
             QStringLiteral("Configuração Danfe"));
    if (marcaCabecalho)
        lbl_MensagemNFe->setText(QStringLiteral("< Problemas de Configuração do DANFE >"));
    return false;
}

bool TEventoNFeBase::TextoMinimo(const QString &mensagem, const QString &titulo)
{
    // More than 14 means at least 15 characters, counted as typed with spaces and line breaks.
    // TextoDoEvento measures again after the conversion, which may shorten the text.
    if (mm_Texto && mm_Texto->toPlainText().size() > 14)
        return true;
    Mensagem(mensagem, titulo);
    return false;
}

// Turns the typed text into the one sent, or shows a message and gives no value. It needs the text
// box, so the window must be built with comTexto. A character that cannot be sent is named to the
// user before any conversion; the lengths are then checked on the converted text. A maximo of 0 or
// less means no upper limit.
std::optional<TEventoNFeBase::TextoEvento> TEventoNFeBase::TextoDoEvento(int tpEvento, const QString &campo,
                                                                         const QString &titulo, const QString &minimo,
                                                                         int maximo, const QString &excesso)
{
    const QString digitado = mm_Texto->toPlainText();
    const textonfe::Opcoes opcoes = textonfe::doEvento(DOVaNFe1.Configuracoes(), tpEvento);
    if (const std::optional<char32_t> c = textonfe::semLugar(digitado, opcoes))
    {
        Mensagem(QStringLiteral("%1 tem %2, que a NF-e não leva. Retire-o ou troque-o por outro.")
                     .arg(campo, saida::nomeCaractere(*c)),
                 titulo);
        return std::nullopt;
    }
    TextoEvento t{textonfe::noXml(digitado, opcoes)};
    // the authority measures what it receives
    if (t.enviado.size() < 15)
    {
        Mensagem(minimo, titulo);
        return std::nullopt;
    }
    if (maximo > 0 && t.enviado.size() > maximo)
    {
        Mensagem(excesso, titulo);
        return std::nullopt;
    }
    // Tidied spacing alone does not count as a change: "a  b" sent as "a b" equals the simplified
    // text and leaves mudou false, whereas a replaced letter differs from both forms and sets it.
    t.mudou = t.enviado != digitado.trimmed() && t.enviado != digitado.simplified();
    return t;
}

QString TEventoNFeBase::TextoMudado(const QString &campo, const QString &enviado, const QString &pergunta)
{
    // The three texts go into a single arg call, which fills the places in one pass; with chained
    // calls, a "%3" typed by the user would be taken for a placeholder.
    return QStringLiteral("%1 vai para a SEFAZ assim:\n\n%2\n\n%3").arg(campo, enviado, pergunta);
}
