/*
 * Asks the integration in use for the tax data of one barcode and spreads the answer over
 * read-only fields built from a table. FormShow picks the integration and configuracao loads its
 * address and credentials; btnBenefClick then sends the request, parses the body and writes each
 * value to the field of the same name through m_campos. A product window calls pede before showing
 * and escolhida afterwards, which yields a result only while bConsultou is true. In that use the
 * CBS/IBS profile is also saved and its id kept in Public_id_ibs_cbs; the menu window skips the
 * save.
 */
#include "fiscal/consulta/frm_IntegracaoFiscal.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "fiscal/dados/RevisaoFiscalSql.h"
#include "platform/db/DbError.h"
#include "platform/dfessl/HttpsGet.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString LocalCbs = QStringLiteral("Ibs_Cbs frm_IntegracaoFiscal");
// Milliseconds: one request may take 30 seconds.
constexpr int TempoPorEan = 30000;
// In bytes, 1,048,576; a tax answer for one product is expected to fit in it.
constexpr qsizetype LimiteResposta = 1024 * 1024;

struct Campo
{
    // Both the object name and the key in m_campos. The parsers return values under these names,
    // so a name changed here must change there too, and in escolhida and gravaPerfilCbs.
    const char *nome;
    const char *rotulo; // nullptr: beside the previous field, no caption
};

struct Grupo
{
    const char *titulo;
    // Counts captioned fields per row, not grid columns: each takes three of those, one for the
    // caption and two for the field. A group of 5 is 15 grid columns wide.
    int colunas;
    std::initializer_list<Campo> campos;
};

// The result fields in their groups; a field without a caption sits beside the one before it.
const Grupo Grupos[] = {
    {"Produto",
     3,
     {{"edtDescProd", "Produto"},
      {"edtNcm", "Ncm"},
      {"edtDescNcm", nullptr},
      {"edtCest", "Cest"},
      {"edtDescCest", nullptr},
      {"edtIdSegmento", "id_Seg"},
      {"edtDescSegmento", nullptr},
      {"edtAtualizacao", "Última Atualização"},
      {"edtTipo", "Tipo"}}},
    {"Saída",
     5,
     {{"edtCstSaida", "CST"},
      {"edtCfopSaida", "Cfop"},
      {"edtIcmsSaidaCheia", "Icms Saída Cheia"},
      {"edtIcmsSai", "Icms Saída"},
      {"edtRedBaseIcms", "% Red.Base Cálculo"},
      {"edtFecpSai", "% Fecp"},
      {"edtSaidaCheiaSt", "Icms Saída ST"},
      {"edtIcmsSaidaST", "Icms Saída ST"},
      {"edtRedST", "% Red.Base ST"},
      {"edtFecpST", "% Fecp ST"},
      {"edtFecpStSaidaCheia", "% Fecp+ST"},
      {"edtCsosnSai", "CsoSn"},
      {"edtBenefSai", "Benef.Fiscal"},
      {"edtMotDes", "Motivo Desoneração"},
      {"edtDescSai", nullptr}}},
    {"Entrada",
     5,
     {{"edtCfopEntra", "Cfop"},
      {"edtIcmsEntraCheia", "Icms Entr. Cheia"},
      {"edtRedBcEntra", "% Red.B. Cálculo"},
      {"edtIcmsEntra", "Icms Entrada"},
      {"edtFecpEntra", "% Fecp"},
      {"edtMvaInterno", "MVA Interno"},
      {"edtMvaExterno", "MVA Externo"},
      {"edtEntraCheiaSt", "Icms Entr. ST"},
      {"edtRedBcStEntrada", "% Red.Base ST Entr."},
      {"edtBenefEntra", "Benef.Fiscal"}}},
    {"Federais",
     4,
     {{"edtPisCofSituacao", "Situação"},
      {"edtCstPisCofSaida", "Pis/Cofins Cst Saída"},
      {"edtCstPisCofEntrada", "Pis/Cofins Cst Entra"},
      {"edtNatRec", "Nat.Rec."},
      {"edtPisSaida", "% Pis Saída"},
      {"edtPisEntrada", "% Pis Entrada"},
      {"edtCofinsSaida", "% Cofins Saída"},
      {"edtCofinsEntrada", "% Cofins Entrada"}}},
    {"Cbs / Ibs / IS",
     5,
     {{"edtCstIbs", "CST Cbs/Ibs"},
      {"edtClassCbs", "Classificação"},
      {"edtPerCbs", "% CBS"},
      {"edtRedCbs", "% Red.CBS"},
      {"edtEfetCBS", "% Efet.CBS"},
      {"edtCstIS", "CST IS"},
      {"edtClassIS", "Class"},
      {"edtPerIs", "% IS"},
      {"edtPerSuf", "% IBS UF"},
      {"edtRedSuf", "% Red. UF"},
      {"edtEfeSuf", "% Efet. UF"},
      {"edtPerMun", "% IBS Mun"},
      {"edtRedMun", "% Red.Mun"},
      {"edtEfetMun", "% Efet.Mun"}}},
    {"Observação", 1, {{"edtObs", nullptr}}},
};

// Fields of the answer that the window keeps but does not show.
const char *const Ocultos[] = {"edtFecpStEntradaCheia", "edtCstEntrada", "edtIdCbs"};
} // namespace

TfrmIntegracaoFiscal::TfrmIntegracaoFiscal(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmIntegracaoFiscal(parent, m, false)
{
}

TfrmIntegracaoFiscal::TfrmIntegracaoFiscal(QWidget *parent, const janelas::MeiosJanela &m, bool doMenu)
    : TFormBase(parent, m), m_doMenu(doMenu)
{
    // Must come first: the buttons connected below and edtEan, which OnKeyPress needs, are created
    // in it.
    setupUi();
    connect(btnBenef, &QPushButton::clicked, this, &TfrmIntegracaoFiscal::btnBenefClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmIntegracaoFiscal::btnSairClick);
    FormCreate();
    OnKeyPress(edtEan, &TfrmIntegracaoFiscal::edtEanKeyPress);
}

void TfrmIntegracaoFiscal::setupUi()
{
    setObjectName(QStringLiteral("frmIntegracaoFiscal"));
    setWindowTitle(QStringLiteral(" Integração Fiscal"));
    lblFiscal = new QLabel(this);
    lblFiscal->setObjectName(QStringLiteral("lblFiscal"));
    QFont f = lblFiscal->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblFiscal->setFont(f);
    edtEan = new QLineEdit(this);
    edtEan->setObjectName(QStringLiteral("edtEan"));
    TFormBase::setNumbersOnly(edtEan);
    TFormBase::setMaxLength(edtEan, 14);
    btnBenef = new QPushButton(QStringLiteral("Consulta"), this);
    btnBenef->setObjectName(QStringLiteral("btnBenef"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código de Barras"), this));
    topo->addWidget(edtEan);
    topo->addWidget(btnBenef);
    topo->addStretch();
    topo->addWidget(btnSair);

    auto *v = new QVBoxLayout(this);
    v->setSpacing(4);
    v->addWidget(lblFiscal);
    v->addLayout(topo);
    for (const Grupo &g : Grupos)
    {
        auto *caixa = new QGroupBox(QString::fromUtf8(g.titulo), this);
        auto *grade = new QGridLayout(caixa);
        grade->setContentsMargins(6, 2, 6, 4);
        grade->setVerticalSpacing(3);
        int linha = 0, coluna = 0;
        for (const Campo &c : g.campos)
        {
            auto *e = new QLineEdit(caixa);
            e->setObjectName(QString::fromLatin1(c.nome));
            e->setReadOnly(true);
            m_campos.insert(e->objectName(), e);
            // Captioned fields advance the grid position; a field without caption does not. In
            // "Produto", edtDescNcm shares the place of edtNcm and leaves coluna as it was. edtObs
            // has neither caption nor predecessor, so it takes cell 0,0.
            if (c.rotulo)
            {
                // The row is full. With colunas 3, Produto, Ncm and Cest fill row 0, and id_Seg
                // finds coluna at 3 and starts row 1.
                if (coluna >= g.colunas)
                {
                    coluna = 0;
                    ++linha;
                }
                // For coluna 1 the caption goes to grid column 3 and the field spans 4 and 5. That
                // second column is the room a captionless field takes later.
                grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), caixa), linha, coluna * 3);
                grade->addWidget(e, linha, coluna * 3 + 1, 1, 2);
                ++coluna;
            }
            else if (grade->count() == 0)
                grade->addWidget(e, 0, 0);
            else
            {
                // beside the previous field: share its cell
                QLayoutItem *anterior = grade->itemAt(grade->count() - 1);
                // The position has to be read while the item is still in the grid. For edtNcm c0
                // is 4: it goes back one column wide at 4, and the new field takes 5.
                int l, c0, ls, cs;
                grade->getItemPosition(grade->count() - 1, &l, &c0, &ls, &cs);
                // removeItem detaches the layout item without deleting it, so it belongs to this
                // code until the delete below. The delete frees the item, not the line edit, which
                // stays a child of caixa.
                grade->removeItem(anterior);
                grade->addWidget(anterior->widget(), l, c0, 1, 1);
                delete anterior;
                grade->addWidget(e, l, c0 + 1, 1, 1);
            }
        }
        v->addWidget(caixa);
    }
    // These sit in m_campos beside the visible fields, so filling from an answer and Limpa reach
    // them as well.
    for (const char *nome : Ocultos)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setVisible(false);
        m_campos.insert(e->objectName(), e);
    }
    resize(1200, 600);
}

bool TfrmIntegracaoFiscal::configuracao()
{
    // Cleared before anything can fail: with no connection, a failed read or no matching row, the
    // previous integration's address and token must not stay in use.
    publicUrl.clear();
    publicIdCliente.clear();
    publicToken.clear();
    publicCnpjIntegracao.clear();
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return false;
    }
    revisao::TReg_Fiscal reg;
    // Keeps a missing row apart from a failed read: passoBanco reports the failure, while a
    // missing row just returns false with the settings blank.
    bool achou = false;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Integracao frm_IntegracaoFiscal"),
                              .texto = QStringLiteral("Erro de Leitura Integracao %1")},
                             [&]
                             {
                                 revisao::RevisaoFiscalSql sql(meios().banco.conexao());
                                 achou = sql.integracao(m_integrador, reg);
                             }))
        return false;
    if (achou)
    {
        // Stray blanks are cut because these values go into building the request address. The CNPJ
        // is kept in the row's Id_Reservado1.
        publicUrl = reg.Id_Url.trimmed();
        publicIdCliente = reg.Id_Cliente.trimmed();
        publicToken = reg.Id_Token.trimmed();
        publicCnpjIntegracao = reg.Id_Reservado1.trimmed();
    }
    return achou;
}

void TfrmIntegracaoFiscal::pede(const QString &ean, bool liberaEan)
{
    // Only stored here; FormShow turns it into the enabled state of edtEan. So call pede before
    // the window is shown. The barcode text itself survives FormShow, which does not touch it.
    bPublicLiberaEan = liberaEan;
    edtEan->setText(ean);
}

std::optional<inclusao::RespostaFiscal> TfrmIntegracaoFiscal::escolhida() const
{
    // Covers a window closed without a query as well as a failed or unfinished one.
    if (!bConsultou)
        return std::nullopt;
    const auto c = [this](const char *nome)
    {
        const QLineEdit *e = campo(QString::fromLatin1(nome));
        return e ? e->text() : QString();
    };
    // Filled by position, so this order must follow the member order of RespostaFiscal; a swap of
    // two texts would still compile. The profile id goes in as text, "0" when no profile was
    // saved.
    return inclusao::RespostaFiscal{c("edtCstSaida"),       c("edtIcmsSaidaCheia"),
                                    c("edtRedBaseIcms"),    c("edtFecpSai"),
                                    c("edtCstPisCofSaida"), c("edtBenefSai"),
                                    c("edtCest"),           c("edtNcm"),
                                    c("edtDescNcm"),        c("edtCfopSaida"),
                                    c("edtNatRec"),         c("edtIcmsEntraCheia"),
                                    c("edtRedBcEntra"),     c("edtMvaInterno"),
                                    c("edtMvaExterno"),     c("edtSaidaCheiaSt"),
                                    c("edtRedST"),          QString::number(Public_id_ibs_cbs),
                                    c("edtCstIbs"),         c("edtClassCbs"),
                                    c("edtPerCbs"),         c("edtRedCbs"),
                                    c("edtPerIs"),          c("edtPerSuf"),
                                    c("edtPerMun")};
}

void TfrmIntegracaoFiscal::FormShow()
{
    // The window may be shown again for another product, so neither the profile id nor the result
    // of the last query may carry over.
    Public_id_ibs_cbs = 0;
    bConsultou = false;
    edtEan->setEnabled(m_doMenu || bPublicLiberaEan);
    Origens = revisao::origens();
    // Must be set before configuracao, which looks the row up by this name.
    m_integrador = TFormBase::configuracao().revisaoFiscal;
    lblFiscal->setText(m_integrador);
    configuracao();
}

// edtEan is not in m_campos, so the barcode survives and btnBenefClick can still read it after
// this call.
void TfrmIntegracaoFiscal::Limpa()
{
    // Every result field: a value of an earlier answer must never pass for this one's.
    for (QLineEdit *e : std::as_const(m_campos))
        e->clear();
}

void TfrmIntegracaoFiscal::edtEanKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
    {
        Key = QChar(0);
        btnBenefClick();
    }
}

// Common end of a failed request: it tells the user and closes the window. A status containing 404
// is reported as an unknown barcode; other failures show a general message and then the status
// itself. bConsultou is cleared first, so the caller gets nothing from escolhida.
void TfrmIntegracaoFiscal::falhaPedido(const QString &status)
{
    bConsultou = false;
    if (status.contains(QStringLiteral("404")))
        ui::showMessage(QStringLiteral("Ean não Encontrado"), {}, ui::MsgKind::Plain, this);
    else
    {
        ui::showMessage(QStringLiteral("Erro ao Tentar acessar o Serviço, Cheque a Internet"), {},
                        ui::MsgKind::Plain, this);
        ui::showMessage(status, {}, ui::MsgKind::Plain, this);
    }
    close();
}

void TfrmIntegracaoFiscal::btnBenefClick()
{
    // Cleared before the first check, so whichever early return is taken below, escolhida gives no
    // result, even if an earlier query had succeeded.
    bConsultou = false;
    if (edtEan->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Código de Barrras"));
        return;
    }
    Limpa();
    // The integration in use now: the parameters window, open beside this one, may have changed it since it opened.
    if (TFormBase::configuracao().revisaoFiscal != m_integrador)
    {
        m_integrador = TFormBase::configuracao().revisaoFiscal;
        lblFiscal->setText(m_integrador);
        configuracao();
    }
    // Built after the possible reload above, so name, address and credentials belong to the same
    // integration.
    const revisao::Configuracao cfg{m_integrador, publicUrl, publicIdCliente, publicToken, publicCnpjIntegracao};
    // Decides three things below: the request headers, how an HTTP error status is treated, and
    // which parser reads the body.
    const bool fgf = m_integrador == revisao::Fgf;
    const QString endereco = revisao::enderecoConsulta(cfg, revisao::formaEan(edtEan->text()));
    if (endereco.isEmpty())
        return; // no integration in use: nothing is sent
    // The client id and the token travel in the address: never over plain HTTP, never in a message.
    if (!endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    {
        falhaPedido(QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito)."));
        return;
    }
    https::Pedido pedido{.url = endereco, .tempoMs = TempoPorEan, .limiteBytes = LimiteResposta};
    if (fgf)
        pedido.cabecalhos = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                             {"Accept-Language", "PT-br"}};
    QByteArray corpo;
    bool comoResposta = false;
    // Sorts a failure into one that ends the query and one that is read as an answer. The standard
    // warning is off in both cases; in the first, falhaPedido does the telling through depois, and
    // in the second the user sees nothing at this point.
    const auto falha = [&](const QString &erro)
    {
        // Only the status line: libcurl's detail may name the address; nothing logged, for the same reason.
        const QString status = erro.section(QStringLiteral("\r\n"), 0, 0);
        janelas::Falha f = janelas::soAviso({});
        f.avisa = false;
        // "Fiscal Mais" reads an error status as an answer
        comoResposta = !fgf && status.startsWith(QLatin1String("Erro HTTP:"));
        if (!comoResposta)
            f.depois = [this, status] { falhaPedido(status); };
        return f;
    };
    if (!janelas::passoFalivel(this, falha, [&] { corpo = https::get(pedido); }))
    {
        if (!comoResposta)
            return;
        // The error status of "Fiscal Mais" goes on to leFiscalMais as an empty body, and the
        // parser decides the outcome.
        corpo.clear();
    }

    revisao::Resposta r;
    if (fgf)
    {
        // After paraAscii each character should fit one byte. The same bytes are saved and parsed,
        // so Teste.Xml shows exactly what leFgf read.
        const QByteArray ascii = revisao::paraAscii(QString::fromUtf8(corpo)).toLatin1();
        // QSaveFile writes to a temporary file and replaces Teste.Xml at commit, so a failed write
        // leaves the former file whole. An answer that could not be saved is not used.
        QSaveFile arquivo(programdir::file(QStringLiteral("Teste.Xml")));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(ascii) != ascii.size() || !arquivo.commit())
        {
            falhaPedido(QStringLiteral("Não foi possível gravar a resposta da Revisão Fiscal."));
            return;
        }
        r = revisao::leFgf(ascii);
        if (r.leitura == revisao::Leitura::Ilegivel)
        {
            falhaPedido(QStringLiteral("Resposta da Revisão Fiscal ilegível."));
            return;
        }
        // Unlike an unreadable answer, this leaves the window open for another barcode; bConsultou
        // is still false.
        if (r.leitura == revisao::Leitura::ProdutoNaoEncontrado)
        {
            ui::showMessage(QStringLiteral("Produto Não Encontrado"), {}, ui::MsgKind::Plain, this);
            return;
        }
    }
    else
    {
        // Both refusals below also keep the window open, with the fields blank since Limpa.
        r = revisao::leFiscalMais(corpo);
        if (r.leitura == revisao::Leitura::SemComunicacao)
        {
            Mensagem(QStringLiteral("Não foi possível comunicação c/Revisão Fiscal"));
            return;
        }
        if (r.leitura == revisao::Leitura::NaoEncontradoNaRevisao)
        {
            Mensagem(QStringLiteral("Produtos não Encontrado na Revisão Fiscal"));
            return;
        }
    }
    // Names without a field here are skipped, and fields the answer does not mention stay blank.
    for (const auto &[nome, valor] : std::as_const(r.campos))
        if (QLineEdit *e = campo(nome))
            e->setText(valor);
    // Set before the profile is saved: if that save fails, the answer still stands and goes back
    // with profile id 0.
    bConsultou = true;
    if (!m_doMenu)
        gravaPerfilCbs();
}

void TfrmIntegracaoFiscal::gravaPerfilCbs()
{
    // If the save fails, 0 remains rather than the id of the previous barcode's profile.
    Public_id_ibs_cbs = 0;
    // No null check, unlike escolhida: each name used below must exist in Grupos.
    const auto t = [this](const char *nome) { return campo(QString::fromLatin1(nome))->text(); };
    // Filled by position in the order of PerfilCbs: the IS rate comes after the CBS rates, then
    // the municipal IBS rates before the state ones.
    const revisao::PerfilCbs p{t("edtCstIbs"), t("edtClassCbs"), t("edtPerCbs"), t("edtRedCbs"),
                               t("edtEfetCBS"), t("edtPerIs"),   t("edtPerMun"), t("edtRedMun"),
                               t("edtEfetMun"), t("edtPerSuf"),  t("edtRedSuf"), t("edtEfeSuf")};
    int id = 0;
    if (janelas::passoBanco(this, {.local = LocalCbs, .texto = QStringLiteral("%1")},
                            [&]
                            {
                                revisao::RevisaoFiscalSql sql(meios().banco.conexao());
                                id = sql.gravaPerfilCbs(p);
                            }))
        Public_id_ibs_cbs = id;
}

void TfrmIntegracaoFiscal::btnSairClick()
{
    close();
}

void TfrmIntegracaoFiscal::closeEvent(QCloseEvent *event)
{
    // The Sair button and falhaPedido both end here through close. FormShow connects again,
    // through configuracao, the next time.
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}

TfrmIntegracaoFiscal2::TfrmIntegracaoFiscal2(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmIntegracaoFiscal(parent, m, true)
{
    setObjectName(QStringLiteral("frmIntegracaoFiscal2"));
    // The menu window is freed by Qt when it closes, so a pointer to it must not be used
    // afterwards. The base constructor does not set this, which lets a product window read
    // escolhida after closing.
    setAttribute(Qt::WA_DeleteOnClose);
}

TfrmIntegracaoFiscal2::~TfrmIntegracaoFiscal2() = default;
