/*
 * Builds the window that edits the stored NF-e emission settings and moves them between its
 * widgets and the database row. The constructor lays out three columns and a button bar; FormShow
 * then connects, opens the row through leLinha, inserts a default one through InsereDados when
 * none is found, and fills the widgets. Saving goes the other way: AtualizaDados gathers the
 * widgets into one map of column names and values, and Btc2Click closes the window only if that
 * worked. Choices are stored as plain numbers, the position in a combo box or the id of a radio
 * button, so the order of the items is part of the stored data. Closing lets go of the shared
 * query and the connection.
 */
#include "invoicing/gestao/config/frm_ConfEmissor.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/ConfEmissorSql.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// InsereDados and AtualizaDados both write this constant to formatoalerta. The text shown in
// edtFormatoAlerta is never what gets saved.
const QString TfrmConfEmissor::FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

namespace
{
// Used by leLinha and by the fallible step in FormShow, so a failure to open the row and a failure
// to read its values carry the same title.
const QString TituloLeituraConfEmissor = QStringLiteral("Erro Lendo Tabela");
const QString TituloGravacao = QStringLiteral("Gravação Arquivo Configurações");
const QString TituloErroGravando = QStringLiteral("Erro Gravando Tabela ");

// The position of an item is the number saved in the row. Add new items at the end: inserting or
// moving one changes the meaning of values already stored.
QComboBox *combo(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

// A disabled box only stops the user. FormShow can still tick it, and flag reads it like an
// enabled one, so its value can make the trip from the row and back.
QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, bool habilitada = true)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setEnabled(habilitada);
    return c;
}

// Read-only blocks typing, not setText, which is how copiaPastaNFe and PathClick fill such fields.
QLineEdit *edit(QWidget *pai, const char *nome, bool somenteLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// The pair of the test in FormShow, where only 1 ticks a box. A stored 2 would show as unticked
// and go back as 0 on the next save.
int flag(const QCheckBox *c) { return c->isChecked() ? 1 : 0; }
// Digits only; none reads as 0.
int digitos(const QLineEdit *e) { return TFormBase::So_Numeros(e->text()).toInt(); }
} // namespace

// The column builders create the widgets that FormShow, AtualizaDados and the slots use without a
// null check, so they must all run here. They run in the order in which the columns stand from
// left to right.
TfrmConfEmissor::TfrmConfEmissor(QWidget *parent, const janelas::Com<janelas::Leituras, janelas::Cifra> &m)
    : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmConfEmissor"));
    setWindowTitle(QStringLiteral(" Configura Parâmetros para Emissão NFe"));

    auto *raiz = new QVBoxLayout(this);
    auto *colunas = new QHBoxLayout;
    raiz->addLayout(colunas);
    // Each builder hands back its grid only so that the row spacing can be set for all three in
    // one place, after they are filled.
    QGridLayout *g = montaGeral(colunas);
    QGridLayout *w = montaWebService(colunas);
    QGridLayout *a = montaArquivos(colunas);
    montaBotoes(raiz);
    FormCreate();
    // the longest column's rows closer together: the frame fits a 1366x768 desktop beside its panel
    for (QGridLayout *grade : {g, w, a})
        grade->setVerticalSpacing(3);
    // The lower limit is applied first and the upper one last, so the upper one wins. A size hint
    // of 1200x700 gives 1200x690, and one of 900x500 gives 1100x640.
    resize(sizeHint().expandedTo(QSize(1100, 640)).boundedTo(QSize(1358, 690)));
}

// Security back-ends, document and environment.
QGridLayout *TfrmConfEmissor::montaGeral(QHBoxLayout *colunas)
{
    auto *geral = new QGroupBox(QStringLiteral("Geral"), this);
    auto *g = new QGridLayout(geral);
    // The default row in InsereDados points into these lists by position: ssllib 1 is libOpenSSL,
    // cryptlib 1 is cryOpenSSL, httplib 3 is httpOpenSSL, xmlsignlib 4 is xsLibXml2 and versaodf 3
    // is ve400. A change of order here must be matched there.
    cbSSLLib = combo(geral, "cbSSLLib", {QStringLiteral("libNone"), QStringLiteral("libOpenSSL"), QStringLiteral("libCapicom"),
                                         QStringLiteral("libCapicomDelphiSoap"), QStringLiteral("libWinCrypt"),
                                         QStringLiteral("libCustom")});
    cbCryptLib = combo(geral, "cbCryptLib", {QStringLiteral("cryNone"), QStringLiteral("cryOpenSSL"), QStringLiteral("cryCapicom"),
                                             QStringLiteral("cryWinCrypt"), QStringLiteral("cryCNGCrypt")});
    cbHttpLib = combo(geral, "cbHttpLib", {QStringLiteral("httpNone"), QStringLiteral("httpWinINet"), QStringLiteral("httpWinHttp"),
                                           QStringLiteral("httpOpenSSL"), QStringLiteral("httpIndy")});
    cbXmlSignLib = combo(geral, "cbXmlSignLib", {QStringLiteral("xsNone"), QStringLiteral("xsXmlSec"), QStringLiteral("xsMsXml"),
                                                 QStringLiteral("xsMsXmlCapicom"), QStringLiteral("xsLibXml2")});
    cbSSLType = combo(geral, "cbSSLType", {QStringLiteral("LT_all"), QStringLiteral("LT_SSLv2"), QStringLiteral("LT_SSLv3"),
                                           QStringLiteral("LT_TLSv1"), QStringLiteral("LT_TLSv1_1"), QStringLiteral("LT_TLSv1_2"),
                                           QStringLiteral("LT_TLSv1_3"), QStringLiteral("LT_SSHv2")});
    cbSSLType->setToolTip(QStringLiteral("Depende de configuração de  SSL.HttpLib"));
    cbFormaEmissao = combo(geral, "cbFormaEmissao",
                           {QStringLiteral("teNormal"), QStringLiteral("teContingencia"), QStringLiteral("teSCAN"),
                            QStringLiteral("teDPEC"), QStringLiteral("teFSDA"), QStringLiteral("teSVCAN"),
                            QStringLiteral("teSVCRS"), QStringLiteral("teSVCSP"), QStringLiteral("teOffLine")});
    cbModeloDF = combo(geral, "cbModeloDF", {QStringLiteral("moNFe"), QStringLiteral("moNFCe")});
    cbVersaoDF = combo(geral, "cbVersaoDF", {QStringLiteral("ve200"), QStringLiteral("ve300"), QStringLiteral("ve310"),
                                             QStringLiteral("ve400")});
    // Shown but not open to change. AtualizaDados still saves their positions, so a stored value
    // that fits its list is written back as it was read.
    for (QComboBox *c : {cbFormaEmissao, cbModeloDF, cbVersaoDF})
        c->setEnabled(false);
    const std::pair<const char *, QComboBox *> combos[] = {
        {"SSLLib", cbSSLLib},   {"CryptLib", cbCryptLib}, {"HttpLib", cbHttpLib},
        {"XMLSignLib", cbXmlSignLib}, {"SSLType", cbSSLType}, {"Forma de Emissão", cbFormaEmissao},
        {"Modelo Doc.Fis", cbModeloDF}, {"Versão XML", cbVersaoDF}};
    // The next free grid row, carried through the whole column: the eight combo boxes take rows 0
    // to 7, the alert format row 8, the check boxes 9 to 11, and the two radio groups share row
    // 12.
    int linha = 0;
    for (const auto &[rot, c] : combos)
    {
        // The captions are narrow literals with accented letters, hence fromUtf8; the object names
        // are plain ASCII, for which QLatin1String is enough.
        g->addWidget(janelas::rotulo(QString::fromUtf8(rot), geral), linha, 0);
        // The row moves on only here, after both the caption and its field have been placed on it.
        g->addWidget(c, linha++, 1);
    }
    edtFormatoAlerta = edit(geral, "edtFormatoAlerta", true);
    edtFormatoAlerta->setEnabled(false);
    // The same text as FormatoAlerta, written out again to measure the width. Change the two
    // together.
    janelas::larguraParaTexto(edtFormatoAlerta, QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    g->addWidget(janelas::rotulo(QStringLiteral("Formato Alerta"), geral), linha, 0);
    g->addWidget(edtFormatoAlerta, linha++, 1);
    ckAtualizarXML = caixa(geral, "ckAtualizarXML", QStringLiteral("Atualizar XML"), false);
    ckExibirErroSchema = caixa(geral, "ckExibirErroSchema", QStringLiteral("Exibir Erro Schema"), false);
    ckRetirarAcentos = caixa(geral, "ckRetirarAcentos", QStringLiteral("Retirar Acentos dos XMLs enviados"), false);
    for (QCheckBox *c : {ckAtualizarXML, ckExibirErroSchema, ckRetirarAcentos})
        g->addWidget(c, linha++, 0, 1, 2);
    auto *amb = new QGroupBox(QStringLiteral("Tipo de Ambiente"), geral);
    // The button ids are the stored values: FormShow picks the button whose id is in ambiente or
    // tipodanfe, and AtualizaDados saves the id of the checked one.
    rgTipoAmb = nfe::gestao::grupoRadio(amb, {QStringLiteral("Produção"), QStringLiteral("Homologação")});
    auto *danfe = new QGroupBox(QStringLiteral("DANFE"), geral);
    rgTipoDanfe = nfe::gestao::grupoRadio(danfe, {QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    g->addWidget(amb, linha, 0);
    g->addWidget(danfe, linha++, 1);
    colunas->addWidget(geral);
    return g;
}

// Web services: waits, proxy, files.
QGridLayout *TfrmConfEmissor::montaWebService(QHBoxLayout *colunas)
{
    auto *ws = new QGroupBox(QStringLiteral("WebService"), this);
    auto *w = new QGridLayout(ws);
    edtAguardar = edit(ws, "edtAguardar");
    edtAguardar->setToolTip(QStringLiteral("Aguardar quantos segundos para primeira consulta de retorno de envio"));
    edtTentativas = edit(ws, "edtTentativas");
    edtIntervalo = edit(ws, "edtIntervalo");
    seTimeOut = new QSpinBox(ws);
    seTimeOut->setObjectName(QStringLiteral("seTimeOut"));
    // The range has to come before the value. A new spin box stops at 99, so setting 5000 first
    // would give 99, and the range would then lift that to 1000.
    seTimeOut->setRange(1000, 999999);
    seTimeOut->setSingleStep(10);
    seTimeOut->setValue(5000);
    ckVisualizar = caixa(ws, "ckVisualizar", QStringLiteral("Visualizar Mensagens"));
    ckSalvarSOAP = caixa(ws, "ckSalvarSOAP", QStringLiteral("Salvar envelope SOAP"));
    edtProxyHost = edit(ws, "edtProxyHost");
    edtProxyPorta = edit(ws, "edtProxyPorta");
    edtProxyUser = edit(ws, "edtProxyUser");
    edtProxySenha = edit(ws, "edtProxySenha");
    // Only the display is masked. text() still gives the password as typed, which AtualizaDados
    // scrambles before it goes to the row.
    edtProxySenha->setEchoMode(QLineEdit::Password);
    int linha = 0;
    const std::pair<const char *, QWidget *> campos[] = {
        {"Aguardar", edtAguardar},     {"Tentativas", edtTentativas}, {"Intervalo", edtIntervalo},
        {"TimeOut", seTimeOut},        {"Host Proxy", edtProxyHost},  {"Proxy Porta", edtProxyPorta},
        {"Usuário", edtProxyUser},     {"Senha", edtProxySenha}};
    for (const auto &[rot, c] : campos)
    {
        w->addWidget(janelas::rotulo(QString::fromUtf8(rot), ws), linha, 0);
        w->addWidget(c, linha++, 1);
    }
    w->addWidget(ckVisualizar, linha++, 0, 1, 2);
    w->addWidget(ckSalvarSOAP, linha++, 0, 1, 2);
    // The ten rows above are numbered 0 to 9, so this stretches the empty row 10. It takes the
    // spare height and keeps the fields together at the top.
    w->setRowStretch(linha, 1);
    colunas->addWidget(ws);
    return w;
}

// Files and folders.
QGridLayout *TfrmConfEmissor::montaArquivos(QHBoxLayout *colunas)
{
    auto *arq = new QGroupBox(QStringLiteral("Arquivos"), this);
    auto *a = new QGridLayout(arq);
    int linha = 0;
    ckSalvar = caixa(arq, "ckSalvar", QStringLiteral("Salvar Arquivos de Envio e Resposta"));
    a->addWidget(ckSalvar, linha++, 0, 1, 2);
    // Adds one path field, with its caption on a row of its own when there is one, and moves linha
    // past what it used. The pointer comes by reference so that the member itself is set. For
    // example, edtPathSalvar has no caption and takes row 1, just under ckSalvar; edtPathSchemas
    // then has its caption on row 2 and its field on row 3.
    const auto comBotao = [&](QLineEdit *&e, const char *nome, const QString &rot, bool somenteLeitura, bool comPasta)
    {
        e = edit(arq, nome, somenteLeitura);
        if (!rot.isEmpty())
            a->addWidget(janelas::rotulo(rot, arq), linha++, 0, 1, 2);
        a->addWidget(e, linha, 0);
        if (comPasta)
        {
            auto *b = new QToolButton(arq);
            b->setObjectName(QLatin1String(nome) + QStringLiteral("Btn"));
            b->setText(QStringLiteral("..."));
            // The click comes long after this call has ended, so the handler keeps its own copy of
            // the pointer and nothing that refers to the locals of this method.
            QLineEdit *alvo = e;
            connect(b, &QToolButton::clicked, this, [this, alvo] { PathClick(alvo); });
            a->addWidget(b, linha, 1);
        }
        ++linha;
    };
    comBotao(edtPathSalvar, "edtPathSalvar", {}, false, true);
    comBotao(edtPathSchemas, "edtPathSchemas", QStringLiteral("Diretórios com os arquivos XSD(Schemas)"), false, true);
    comBotao(edtLogoMarca, "edtLogoMarca", QStringLiteral("Logo Marca"), false, true);
    // left empty, the notes use the schemas shipped beside the program
    const QString schemas = programdir::path() + QStringLiteral("Schemas");
    // A placeholder is not the text of the field: text() stays empty, so the folder shown here is
    // not saved in pathschemas unless the user picks or types it.
    edtPathSchemas->setPlaceholderText(schemas);
    edtPathSchemas->setToolTip(schemas);
    // wide enough for the hint of a usual install folder; a longer one is read whole in the tool tip
    edtPathSchemas->setMinimumWidth(
        qBound(edtPathSchemas->minimumSizeHint().width(), edtPathSchemas->fontMetrics().horizontalAdvance(schemas) + 16,
               420));
    ckSalvarArquivos = caixa(arq, "ckSalvarArquivos", QStringLiteral("Salvar Arquivos em Pastas Separadas"), false);
    ckPastaMensal = caixa(arq, "ckPastaMensal", QStringLiteral("Criar Pastas Mensalmente"));
    ckAdicionaLiteral = caixa(arq, "ckAdicionaLiteral", QStringLiteral("Adicionar Literal no nome das pastas"), false);
    ckEmissaoPathNFe = caixa(arq, "ckEmissaoPathNFe", QStringLiteral("Salvar NFe pelo campo Data de Emissão"), false);
    ckSalvaPathEvento = caixa(arq, "ckSalvaPathEvento", QStringLiteral("Salvar Arqs de Eventos"), false);
    ckSepararPorCNPJ = caixa(arq, "ckSepararPorCNPJ", QStringLiteral("Separar Arqs pelo CNPJ do Certificado"));
    ckSepararPorModelo = caixa(arq, "ckSepararPorModelo", QStringLiteral("Separar Arqs pelo Modelo do Documento"), false);
    for (QCheckBox *c : {ckSalvarArquivos, ckPastaMensal, ckAdicionaLiteral, ckEmissaoPathNFe, ckSalvaPathEvento,
                         ckSepararPorCNPJ, ckSepararPorModelo})
        a->addWidget(c, linha++, 0, 1, 2);
    // The one folder of this group that can be chosen, and only by its button, since typing is
    // blocked. The five fields below have no button because copiaPastaNFe fills them from this
    // one.
    comBotao(edtPathNFe, "edtPathNFe", QStringLiteral("Pasta Arquivos NFe"), true, true);
    comBotao(edtPathCan, "edtPathCan", QStringLiteral("Pasta Arquivos Cancelamento"), true, false);
    comBotao(edtPathCCe, "edtPathCCe", QStringLiteral("Pasta Arquivos CC-e - Carta de Correção"), true, false);
    comBotao(edtPathInu, "edtPathInu", QStringLiteral("Pasta Arquivos Inutilização"), true, false);
    comBotao(edtPathDPEC, "edtPathDPEC", QStringLiteral("Pasta Arquivos DPEC"), true, false);
    comBotao(edtPathEvento, "edtPathEvento", QStringLiteral("Pasta Arquivos Evento"), true, false);
    // The only column with a stretch factor, so extra window width goes to the paths, which are
    // the longest texts.
    colunas->addWidget(arq, 1);
    return a;
}

// The stretch added first pushes both buttons to the right edge.
void TfrmConfEmissor::montaBotoes(QVBoxLayout *raiz)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    Btc2 = new QPushButton(QStringLiteral("Grava no Banco de Dados"), this);
    Btc2->setObjectName(QStringLiteral("Btc2"));
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    botoes->addWidget(Btc2);
    botoes->addWidget(Btc3);
    raiz->addLayout(botoes);
    connect(Btc2, &QPushButton::clicked, this, &TfrmConfEmissor::Btc2Click);
    connect(Btc3, &QPushButton::clicked, this, &TfrmConfEmissor::Btc3Click);
}

// The widgets made here have a parent inside this window, and Qt deletes children with their
// parent, so nothing is freed by hand.
TfrmConfEmissor::~TfrmConfEmissor() = default;

// Both buttons end in close(), and so does the window's own close control, so putting the release
// of the database here covers each of these ways out.
void TfrmConfEmissor::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// Gives two separate answers. The return value tells whether the query could be opened at all, and
// achou whether it found a row; achou means something only when the return value is true. An empty
// table is therefore a success with achou false, which FormShow answers by inserting the defaults.
bool TfrmConfEmissor::leLinha(bool &achou)
{
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("Open Query"),
                                .texto = QStringLiteral("Erro Conexão c/ Banco, Cheque Internet, tente Novamente"),
                                .titulo = TituloLeituraConfEmissor,
                                .desconecta = false},
                               [&] { achou = gestao::abreConfEmissor(meios().banco, m_faces.leituras); });
}

// Connects, opens the row and fills the widgets, in that order. If either of the first two fails
// it returns early, and the widgets keep the values the constructor gave them.
void TfrmConfEmissor::FormShow()
{
    if (!janelas::conecta(this))
        return;
    bool achou = false;
    if (!leLinha(achou))
        return;
    const auto le = [&]
    {
        // The first use, with no settings row yet. The query that found nothing is closed before
        // the insert, and the row is then opened again, so the code below reads the inserted
        // values from the database and not from the map in InsereDados.
        if (!achou)
        {
            fechaConsultaCompartilhada(meios().banco);
            if (!InsereDados())
                Mensagem(QStringLiteral("ATENÇÃO: Não Foi Possível Gravar Parâmetros Iniciais, Feche e Tente Novamente"),
                         QStringLiteral("Gravação Dados Iniciais de Configuração"));
            // Tried even after a failed insert, whose message does not stop the method. With still
            // no row the widgets are left as built. This leaves only the lambda, and does so
            // without an error, so passoFalivel has nothing to report.
            if (!leLinha(achou) || !achou)
                return;
        }
        // The keys are column names in lower case. A name that is not in the map gives an empty
        // QVariant, which reads as 0 or as an empty text, so a misspelt name raises no error.
        const QHash<QString, QVariant> c = gestao::leConfEmissor(meios().banco);
        const auto inteiro = [&c](const char *n) { return c.value(QLatin1String(n)).toInt(); };
        const auto texto = [&c](const char *n) { return c.value(QLatin1String(n)).toString(); };
        // Guards against a number that the list does not have. cbSSLType holds eight items, so a
        // stored 9 selects item 0. Without the check the box would be left with no choice, and its
        // index of -1 would be saved.
        const auto indice = [&](QComboBox *cb, const char *n)
        {
            const int v = inteiro(n);
            cb->setCurrentIndex(v >= 0 && v < cb->count() ? v : 0);
        };
        indice(cbSSLLib, "ssllib");
        indice(cbCryptLib, "cryptlib");
        indice(cbHttpLib, "httplib");
        indice(cbXmlSignLib, "xmlsignlib");
        indice(cbSSLType, "sssltype");
        indice(cbFormaEmissao, "formaemissao");
        indice(cbModeloDF, "modelodf");
        indice(cbVersaoDF, "versaodf");
        const std::pair<QCheckBox *, const char *> caixas[] = {
            {ckAtualizarXML, "atualizarxml"}, {ckExibirErroSchema, "exibeerschema"}, {ckRetirarAcentos, "retiraacento"},
            {ckSalvar, "salvar"},             {ckVisualizar, "visualizar"},          {ckSalvarSOAP, "salvarsoap"},
            {ckSalvarArquivos, "salva2"},     {ckPastaMensal, "pastamensal"},        {ckEmissaoPathNFe, "emisspathnfe"},
            {ckSalvaPathEvento, "salvapathevento"}, {ckSepararPorCNPJ, "separarporcnpj"}};
        for (const auto &[ck, n] : caixas)
            ck->setChecked(inteiro(n) == 1);
        // button() returns null for an id that is not in the group, so an unknown stored value
        // leaves the choice as it was.
        const auto radio = [](QButtonGroup *g, int v)
        {
            if (QAbstractButton *b = g->button(v))
                b->setChecked(true);
        };
        radio(rgTipoAmb, inteiro("ambiente"));
        radio(rgTipoDanfe, inteiro("tipodanfe"));
        // These pass through a number on purpose: an empty column shows as 0 and not as a blank
        // field.
        edtAguardar->setText(QString::number(inteiro("aguardar")));
        edtTentativas->setText(QString::number(inteiro("tentativas")));
        edtIntervalo->setText(QString::number(inteiro("intervalo")));
        // The spin box pulls a value outside its range to the nearer limit. An empty timeout reads
        // as 0, shows as 1000, and is stored as 1000 by the next save.
        seTimeOut->setValue(inteiro("timeout"));
        edtFormatoAlerta->setText(texto("formatoalerta"));
        edtPathSalvar->setText(texto("pathsalvar"));
        // A path made only of blanks becomes empty here; otherwise the blanks would count as text
        // and hide the placeholder with the default folder.
        edtPathSchemas->setText(texto("pathschemas").trimmed());
        edtProxyHost->setText(texto("host"));
        edtProxyPorta->setText(texto("porta"));
        edtProxyUser->setText(texto("user1"));
        // kept scrambled as the certificate's password is
        edtProxySenha->setText(m_faces.cifra.DecryptGuardada(texto("pass")));
        edtPathNFe->setText(texto("pathnfe"));
        edtLogoMarca->setText(texto("logomarca"));
        // Must follow the setting of edtPathNFe above, because the five other folders are not read
        // from the row.
        copiaPastaNFe();
    };
    const QString texto =
        QStringLiteral("Erro de Leitura NFe Entrada. Cheque a Internet/Firewall, por Favor. Tente Novamente");
    const QString local = QStringLiteral("Open Query 2, ConfEmissor");
    // what is not the database's (a value the window cannot take) is told the same way
    janelas::passoFalivel(this,
                          {.local = local,
                           .texto = texto,
                           .titulo = TituloLeituraConfEmissor,
                           .depois = [this] { fechaConsultaCompartilhada(meios().banco); },
                           .desconecta = false},
                          le);
}

// Those five folders have no column of their own in AtualizaDados and only mirror edtPathNFe.
// Whatever changes edtPathNFe has to call this afterwards, as FormShow and PathClick do, or the
// window shows stale folders.
void TfrmConfEmissor::copiaPastaNFe()
{
    for (QLineEdit *e : {edtPathCan, edtPathCCe, edtPathInu, edtPathDPEC, edtPathEvento})
        e->setText(edtPathNFe->text());
}

// Called by FormShow when the row is missing. It gives no value for the paths or the proxy, and
// returns false if the connection or the insert fails.
bool TfrmConfEmissor::InsereDados()
{
    if (!janelas::conecta(this))
        return false;
    // The default row: the OpenSSL back-ends serve every certificate on this system.
    const QHash<QString, QVariant> padrao = {
        {QStringLiteral("ssllib"), 1},        {QStringLiteral("cryptlib"), 1},      {QStringLiteral("httplib"), 3},
        {QStringLiteral("atualizarxml"), 1},  {QStringLiteral("exibeerschema"), 1}, {QStringLiteral("formatoalerta"), FormatoAlerta},
        {QStringLiteral("formaemissao"), 0},  {QStringLiteral("modelodf"), 0},      {QStringLiteral("versaodf"), 3},
        {QStringLiteral("retiraacento"), 1},  {QStringLiteral("salvar"), 0},        {QStringLiteral("ambiente"), 0},
        {QStringLiteral("visualizar"), 0},    {QStringLiteral("salvarsoap"), 0},    {QStringLiteral("ajustaraut"), 0},
        {QStringLiteral("aguardar"), 200},    {QStringLiteral("tentativas"), 4},    {QStringLiteral("intervalo"), 200},
        {QStringLiteral("timeout"), 5000},    {QStringLiteral("sssltype"), 0},      {QStringLiteral("salva2"), 1},
        {QStringLiteral("pastamensal"), 1},   {QStringLiteral("emisspathnfe"), 1},  {QStringLiteral("salvapathevento"), 1},
        {QStringLiteral("separarporcnpj"), 0}, {QStringLiteral("ssl"), 0},          {QStringLiteral("tipodanfe"), 0},
        {QStringLiteral("xmlsignlib"), 4}};
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("ExecSql Gravação 1o Registro ConfEmissor "),
                                .texto = QStringLiteral("Erro de Gravação 1o Registro Conf_NFe %1"),
                                .titulo = TituloErroGravando,
                                .desconecta = false},
                               [&] { gestao::ConfEmissorSql(meios().banco.conexao()).insere(padrao); });
}

// Sends the whole window at once, changed or not, and returns false if the connection or the
// update fails. A new setting needs its key here, in FormShow and, if it has a default, in
// InsereDados.
bool TfrmConfEmissor::AtualizaDados()
{
    if (!janelas::conecta(this))
        return false;
    // Some values do not come from the window: caminho, senha and numserie get a single blank,
    // retiraacento is 1, and ajustaraut and ssl are 0, whatever was read before. checkedId() is -1
    // when no button is checked, and qMax turns that into 0. In the fields read by digitos, a
    // number too large for an int, such as 99999999999, becomes 0. SenhaGuardada must stay the
    // counterpart of the DecryptGuardada used in FormShow.
    const QHash<QString, QVariant> v = {
        {QStringLiteral("ssllib"), cbSSLLib->currentIndex()},
        {QStringLiteral("cryptlib"), cbCryptLib->currentIndex()},
        {QStringLiteral("httplib"), cbHttpLib->currentIndex()},
        {QStringLiteral("caminho"), QStringLiteral(" ")},
        {QStringLiteral("senha"), QStringLiteral(" ")},
        {QStringLiteral("numserie"), QStringLiteral(" ")},
        {QStringLiteral("atualizarxml"), flag(ckAtualizarXML)},
        {QStringLiteral("exibeerschema"), flag(ckExibirErroSchema)},
        {QStringLiteral("formatoalerta"), FormatoAlerta},
        {QStringLiteral("formaemissao"), cbFormaEmissao->currentIndex()},
        {QStringLiteral("modelodf"), cbModeloDF->currentIndex()},
        {QStringLiteral("versaodf"), cbVersaoDF->currentIndex()},
        {QStringLiteral("retiraacento"), 1},
        {QStringLiteral("salvar"), flag(ckSalvar)},
        {QStringLiteral("pathsalvar"), edtPathSalvar->text()},
        {QStringLiteral("pathschemas"), edtPathSchemas->text()},
        {QStringLiteral("ambiente"), qMax(0, rgTipoAmb->checkedId())},
        {QStringLiteral("visualizar"), flag(ckVisualizar)},
        {QStringLiteral("salvarsoap"), flag(ckSalvarSOAP)},
        {QStringLiteral("ajustaraut"), 0},
        {QStringLiteral("aguardar"), digitos(edtAguardar)},
        {QStringLiteral("tentativas"), digitos(edtTentativas)},
        {QStringLiteral("intervalo"), digitos(edtIntervalo)},
        {QStringLiteral("timeout"), seTimeOut->value()},
        {QStringLiteral("sssltype"), cbSSLType->currentIndex()},
        {QStringLiteral("host"), edtProxyHost->text()},
        {QStringLiteral("porta"), edtProxyPorta->text()},
        {QStringLiteral("user1"), edtProxyUser->text()},
        {QStringLiteral("pass"), m_faces.cifra.SenhaGuardada(edtProxySenha->text())},
        {QStringLiteral("salva2"), flag(ckSalvarArquivos)},
        {QStringLiteral("pastamensal"), flag(ckPastaMensal)},
        {QStringLiteral("emisspathnfe"), flag(ckEmissaoPathNFe)},
        {QStringLiteral("salvapathevento"), flag(ckSalvaPathEvento)},
        {QStringLiteral("separarporcnpj"), flag(ckSepararPorCNPJ)},
        {QStringLiteral("pathnfe"), edtPathNFe->text()},
        {QStringLiteral("ssl"), 0},
        {QStringLiteral("tipodanfe"), qMax(0, rgTipoDanfe->checkedId())},
        {QStringLiteral("logomarca"), edtLogoMarca->text()},
        {QStringLiteral("xmlsignlib"), cbXmlSignLib->currentIndex()}};
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("ExecSql Atualização ConfEmissor "),
                                .texto = QStringLiteral("Erro de Atualização Registro Conf_NFe %1"),
                                .titulo = TituloErroGravando,
                                .desconecta = false},
                               [&] { gestao::ConfEmissorSql(meios().banco.conexao()).altera(v); });
}

// After a failure the window stays open with everything that was typed, so the user can try again.
// After a success, close() also brings on FormClose through closeEvent.
void TfrmConfEmissor::Btc2Click()
{
    if (AtualizaDados())
    {
        Mensagem(QStringLiteral("Configurações Gravadas c/Sucesso"), TituloGravacao);
        close();
    }
    else
        Mensagem(QStringLiteral("Problemas na Gravação da Tabela de Configurações"), TituloGravacao);
}

// Leaves without calling AtualizaDados, so changes made in the window do not reach the row.
void TfrmConfEmissor::Btc3Click()
{
    close();
}

// Serves all the folder buttons; each one passes the field it belongs to.
void TfrmConfEmissor::PathClick(QLineEdit *edit)
{
    const QString atual = edit->text().trimmed();
    // The dialog opens at the current folder or, for an empty field, at the program's own.
    const QString inicio = atual.isEmpty() ? programdir::path() : atual;
    // An empty result means the dialog was cancelled, and the field keeps its text.
    QString pasta = ui::existingDirectory(QStringLiteral("Selecione a Pasta"), inicio, this);
    if (pasta.isEmpty())
        return;
    // Folders are kept with their final separator, as the NF-e actions join names to them.
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    // A picked /dados/nfe is thus kept as /dados/nfe/, while the root / already ends in the
    // separator and is left alone.
    edit->setText(pasta);
    // Only this field has dependents; the other folders stand by themselves.
    if (edit == edtPathNFe)
        copiaPastaNFe();
}

// The shared query is let go first, while the connection it belongs to is still there, and only
// then is the database disconnected. FormShow connects again the next time the window is shown.
void TfrmConfEmissor::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}
