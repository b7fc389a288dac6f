/*
 * Loads the revision service's whole catalog, lays it over the store's own products in a grid and,
 * on a second click, writes the result to the database. The first button reads the fiscal profiles
 * and the "FGF" settings row, downloads an archive, extracts one XML from it and hands its path to
 * processa. That method reads the products into rows, cleans the XML, walks it twice and merges
 * each matching record into its row. The grid is the only link between the two buttons:
 * btnAtualizaClick reads its rows back from there, so its button stays disabled until a merge has
 * finished. The work runs on the window's own thread, which is why the stage labels are painted by
 * force.
 */
#include "fiscal/revisao/frm_RevFiscalTotal.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "fiscal/dados/RevisaoFiscalSql.h"
#include "fiscal/revisao/ArquivoCatalogo.h"
#include "fiscal/revisao/AtualizaCatalogo.h"
#include "fiscal/revisao/RevisaoFiscal.h"
#include "platform/dfessl/HttpsGet.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
// Everything of the run is written under fixed names in the program's own download folder: nothing that comes from
// the service's address or archive names a file there, let alone one of the program's.
const QString PastaDownload = QStringLiteral("Download");
// Fixed names let each run clear what an earlier one left, and the later steps tell success by
// whether these files exist.
const QString Zip = QStringLiteral("Teste2.Zip");
const QString XmlCatalogo = QStringLiteral("Catalogo.xml");
const QString XmlGerado = QStringLiteral("XmlGerado.Xml");

// Seconds the whole download may take: [RevisaoFiscal] TempoDownload of the configuration, else an hour.
int tempoDownload()
{
    // The file is opened on each call, so a changed value counts from the next download on.
    const IniFile ini(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    bool ok = false;
    const int segundos =
        ini.readString(QStringLiteral("RevisaoFiscal"), QStringLiteral("TempoDownload")).trimmed().toInt(&ok);
    // "900" gives 900 seconds; a missing key, "abc", "0" or "-5" gives 3600.
    return ok && segundos > 0 ? segundos : 3600;
}

// Creates the folder when it is missing; mkpath does nothing to one that exists. The result ends
// in "/", so callers append a file name directly.
QString pastaDownload()
{
    const QString pasta = programdir::path() + PastaDownload + u'/';
    QDir().mkpath(pasta);
    return pasta;
}
const QString SemDownload = QStringLiteral("Náo foi Possivel Concluir Download");
// A stalled download is dropped after this long without a byte.
constexpr int TempoParado = 120000;
// Counts the title row as well: 18 grid rows are 17 data rows, the least that processa fills in.
constexpr int kLinhasIniciaisRevTotal = 18;
// Matched records between two repaints of the progress label; painting after each record would
// slow the merge.
constexpr int Refresco = 800;
} // namespace

TfrmRevFiscalTotal::TfrmRevFiscalTotal(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    // After an accepted close Qt deletes the window later, from the event loop, so a handler here
    // that calls close() can still return through a live object.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    connect(btnBenef, &QPushButton::clicked, this, &TfrmRevFiscalTotal::btnBenefClick);
    connect(btnAtualiza, &QPushButton::clicked, this, &TfrmRevFiscalTotal::btnAtualizaClick);
    FormCreate();
}

TfrmRevFiscalTotal::~TfrmRevFiscalTotal() = default;

void TfrmRevFiscalTotal::setupUi()
{
    setObjectName(QStringLiteral("frmRevFiscalTotal"));
    setWindowTitle(QStringLiteral("Integracao Fiscal - Revisao do Cadastro Completa"));
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    // The address cannot be typed: btnBenefClick fills it from the settings row and then reads it
    // back from this field.
    edtCaminho->setEnabled(false);
    btnBenef = new QPushButton(QStringLiteral("Consulta"), this);
    btnBenef->setObjectName(QStringLiteral("btnBenef"));
    btnAtualiza = new QPushButton(QStringLiteral("Atualiza Banco de Dados"), this);
    btnAtualiza->setObjectName(QStringLiteral("btnAtualiza"));
    auto *rgTipoCodigo = new QGroupBox(QStringLiteral(" Tipo de Atualização"), this);
    rgTipoCodigo->setObjectName(QStringLiteral("rgTipoCodigo"));
    rbEan = new QRadioButton(QStringLiteral("0 - Busca pelo Codigo de Barras"), rgTipoCodigo);
    rbCodigo = new QRadioButton(QStringLiteral("1 - Busca pelo Codigo Interno"), rgTipoCodigo);
    // Search by internal code is the default, so the first click asks for confirmation unless the
    // user picks the barcode.
    rbCodigo->setChecked(true);
    auto *radios = new QVBoxLayout(rgTipoCodigo);
    radios->setContentsMargins(6, 2, 6, 4);
    radios->addWidget(rbEan);
    radios->addWidget(rbCodigo);
    cmb_PerfilFiscal = new QComboBox(this);
    cmb_PerfilFiscal->setObjectName(QStringLiteral("cmb_PerfilFiscal"));
    cmb_PerfilFiscal->setMinimumWidth(220);
    lblAguarde = new QLabel(QStringLiteral("Etapa 1 de 5. Aguarde  por gentileza"), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    QFont f = lblAguarde->font();
    f.setBold(true);
    lblAguarde->setFont(f);
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("StringGrid"));
    Grid->setColCount(revisao::ColunasGrade);
    Grid->setFixedCols(1);
    Grid->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect) { TFuncGerais::DesenhaGrid(*Grid, c, r, rect, p); });

    auto *caminho = new QHBoxLayout;
    caminho->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    caminho->addWidget(edtCaminho, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(caminho);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnBenef);
    botoes->addWidget(btnAtualiza);
    botoes->addSpacing(12);
    botoes->addWidget(new QLabel(QStringLiteral("Perfil Fiscal"), this));
    botoes->addWidget(cmb_PerfilFiscal);
    botoes->addStretch();
    esquerda->addLayout(botoes);
    auto *topo = new QHBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addWidget(rgTipoCodigo);
    auto *rotulos = new QHBoxLayout;
    rotulos->addWidget(lblAguarde);
    rotulos->addStretch();
    rotulos->addWidget(lblProgresso);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(rotulos);
    v->addWidget(Grid, 1);
    resize(1280, 640);
}

// Puts the window in its starting state: titles in row 0, empty rows below, stage labels hidden
// and only the query button enabled.
void TfrmRevFiscalTotal::FormShow()
{
    VetCstPis = revisao::VetCstPis;
    Grid->setEditable(false);
    for (int c = 0; c < revisao::ColunasGrade; ++c)
    {
        Grid->setCells(c, 0, revisao::titulosGrade().at(c));
        Grid->setColWidth(c, revisao::larguraColuna(c));
    }
    Grid->horizontalHeader()->setFixedHeight(24);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->setRowCount(kLinhasIniciaisRevTotal);
    lblAguarde->setVisible(false);
    lblProgresso->setVisible(false);
    btnAtualiza->setEnabled(false);
    btnBenef->setEnabled(true);
}

// Paints at once, because the long steps do not return to the event loop. User input is held back
// in the queue meanwhile, so a click cannot start a second run inside the running one.
void TfrmRevFiscalTotal::mostra()
{
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmRevFiscalTotal::etapa(const QString &texto)
{
    lblAguarde->setText(texto);
    lblAguarde->setVisible(true);
    mostra();
}

// True only when at least one profile was read. lidos is set last inside the step, so a failed
// read and an empty table both come back as false.
bool TfrmRevFiscalTotal::lePerfis()
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return false;
    }
    int lidos = 0;
    janelas::passoBanco(
        this,
        {.local = QStringLiteral("Perfil frm_RevFiscalTotal"), .texto = QStringLiteral("Erro de Leitura Perfil %1")},
        [&]
        {
            const QStringList perfis = revisao::RevisaoFiscalSql(meios().banco.conexao()).perfisFiscais();
            cmb_PerfilFiscal->addItems(perfis);
            lidos = int(perfis.size());
        });
    return lidos > 0;
}

// Reads the "FGF" row into the public fields. They are emptied first, so a failed read or a
// missing row leaves no address of an earlier run and gives false.
bool TfrmRevFiscalTotal::leIntegracao()
{
    // processa appends to this list, so it has to start each run empty.
    Reg_CBS.clear();
    publicUrl.clear();
    publicIdCliente.clear();
    publicToken.clear();
    publicDownload.clear();
    revisao::TReg_Fiscal reg;
    bool achou = false;
    janelas::passoBanco(this,
                        {.local = QStringLiteral("Integracao frm_RevFiscalTotal"),
                         .texto = QStringLiteral("Erro de Leitura Integracao %1")},
                        [&]
                        { achou = revisao::RevisaoFiscalSql(meios().banco.conexao()).integracao(revisao::Fgf, reg); });
    if (achou)
    {
        publicUrl = reg.Id_Url;
        publicIdCliente = reg.Id_Cliente;
        publicToken = reg.Id_Token;
        // In this row the reserved field holds the download address of the whole catalog, not a
        // CNPJ as in the "Fiscal Mais" row.
        publicDownload = reg.Id_Reservado1.trimmed();
    }
    // Only weeds out a blank or stub value: "ab" fails, "abc" passes. The https test comes later,
    // in btnBenefClick.
    return publicDownload.size() > 2;
}

// The common end of a refused address and a failed transfer: tells the user, then closes the
// window, so another try means opening it again.
void TfrmRevFiscalTotal::falhaDownload(const QString &erro)
{
    ui::showMessage(QStringLiteral("Erro ao Tentar acessar o Serviço, Cheque a Internet"), {}, ui::MsgKind::Plain, this);
    ui::showMessage(erro, {}, ui::MsgKind::Plain, this);
    Mensagem(SemDownload);
    lblAguarde->setVisible(false);
    close();
}

// Each step needs the one before it: profiles, settings row, download, extraction, then processa.
// The steps tell the user about their own failure, so this method just returns when one of them
// stops.
void TfrmRevFiscalTotal::btnBenefClick()
{
    if (rbCodigo->isChecked() &&
        !Confirma(QStringLiteral("Cuidado: Se os Codigos Internos não forem iguais haverá problema, confirma ?")))
        return;
    if (!lePerfis())
    {
        Mensagem(QStringLiteral("Problemas ao Acessar Perfil Fiscal"));
        return;
    }
    if (!leIntegracao())
    {
        Mensagem(QStringLiteral("CUIDADO: Arquivo de Integração p/Download nao Definido"));
        Mensagem(QStringLiteral("Comunique ao Suporte"));
        return;
    }
    edtCaminho->setText(publicDownload);
    etapa(lblAguarde->text());

    // The entry wanted from the archive is worked out from the address alone. It can be empty,
    // which is handled below as an archive without the file.
    const QString nome = revisao::nomeXmlEsperado(edtCaminho->text());
    const QString pasta = pastaDownload();
    const QString esperado = pasta + XmlCatalogo;
    // The old catalog goes first; otherwise processa, which only tests that the file exists, could
    // merge the previous run's data after an extraction that found nothing.
    QFile::remove(esperado);

    const QString zip = pasta + Zip;
    QFile::remove(zip);
    // Only the address of the settings row goes out, and never over plain HTTP.
    if (!edtCaminho->text().trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    {
        falhaDownload(QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito)."));
        return;
    }
    // Turns a failed transfer into a call of falhaDownload, keeping the text up to the first line
    // break: "404\r\ndetail" becomes "404".
    const auto falha = [this](const QString &erro)
    {
        // Only the status line: libcurl's detail may name the address; nothing logged, for the same reason.
        janelas::Falha f = janelas::soAviso({});
        // falhaDownload shows its own messages, so the step's notice is switched off to avoid
        // telling the user twice.
        f.avisa = false;
        // status is captured by value because the call may come after erro is gone.
        f.depois = [this, status = erro.section(QStringLiteral("\r\n"), 0, 0)] { falhaDownload(status); };
        return f;
    };
    if (!janelas::passoFalivel(
            this, falha,
            [&]
            {
                // Two clocks with different units: tempoMs is the silence allowed, 120000 ms or
                // two minutes, and tempoTotalS the whole transfer in seconds. LimiteXml bounds the
                // archive here and the extracted XML further down.
                https::getArquivo(
                    {.url = edtCaminho->text().trimmed(),
                     .cabecalhos = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                                    {"Accept-Encoding", "ANSI"},
                                    {"Accept-Language", "PT-br"}},
                     .tempoMs = TempoParado,
                     .limiteBytes = revisao::LimiteXml,
                     .tempoTotalS = tempoDownload()},
                    zip);
            }))
        return;
    if (!QFile::exists(zip))
    {
        Mensagem(SemDownload);
        lblAguarde->setVisible(false);
        close();
        return;
    }
    // An empty name gets the same text that a missing entry gives, so both cases pass the next
    // test and end in processa's missing-file message. Any other text is a real extraction error;
    // it leaves the window open and the query button enabled.
    const QString erro = nome.isEmpty() ? revisao::semEntrada(nome)
                                        : revisao::extraiEsperado(zip, pasta, nome, revisao::LimiteXml, XmlCatalogo);
    // An archive without the expected file is told as the missing file, after the catalog is read.
    if (!erro.isEmpty() && erro != revisao::semEntrada(nome))
    {
        ui::showMessage(QStringLiteral("Erro na Descompactação do Arquivo Baixado"), {}, ui::MsgKind::Plain, this);
        ui::showMessage(erro, {}, ui::MsgKind::Plain, this);
        lblAguarde->setVisible(false);
        return;
    }
    processa(esperado);
}

// Merges the extracted XML into the catalog rows. All changes are made in linhas, and the grid
// receives them only after every check has passed, so a run that stops halfway never enables the
// update.
bool TfrmRevFiscalTotal::processa(const QString &esperado)
{
    // No path in this method enables it again; FormShow does.
    btnBenef->setEnabled(false);
    etapa(QStringLiteral("Etapa 2 de 5. Baixando nosso Banco de Dados, Aguarde..."));
    janelas::passoBanco(
        this, {.local = QStringLiteral("Cbs frm_RevFiscalTotal"), .texto = QStringLiteral("Erro de Leitura Cbs %1")},
        [&]
        {
            const std::vector<revisao::RegCbs> perfis = revisao::perfisCbs(meios().banco.conexao());
            Reg_CBS.insert(Reg_CBS.end(), perfis.begin(), perfis.end());
        });
    etapa(QStringLiteral("Etapa 2.1 de 5. Baixando nosso Banco de Dados, Aguarde..."));
    std::vector<QStringList> linhas;
    janelas::passoBanco(this,
                        {.local = QStringLiteral("Cadastro frm_RevFiscalTotal"),
                         .texto = QStringLiteral("Erro de Leitura Cadastro %1")},
                        [&] { linhas = revisao::cadastro(meios().banco.conexao()); });
    // Fills a small catalog up to 17 rows so the grid keeps its starting height: 5 products get 12
    // blank rows.
    while (linhas.size() < size_t(kLinhasIniciaisRevTotal - 1))
        linhas.push_back(QStringList(revisao::ColunasGrade));
    // Shows the catalog as it stands before the merge; linhas remains the working copy and is
    // handed over again at the end.
    Grid->gridModel()->setDataRows(linhas);

    if (!QFile::exists(esperado) || esperado.endsWith(u'/'))
    {
        Mensagem(QStringLiteral("Náo Achei o Arquivo ") + esperado);
        close();
        return false;
    }
    etapa(QStringLiteral("Etapa 3 de 5. Transformando Arquivo XML, Aguarde..."));
    // The cleaned text goes to a second file, and both readings below use that one.
    const QString gerado = pastaDownload() + XmlGerado;
    if (const QString erro = revisao::limpaXml(esperado, gerado); !erro.isEmpty())
    {
        Mensagem(erro);
        lblAguarde->setVisible(false);
        return false;
    }
    etapa(QStringLiteral("Etapa 4 de 5. Carregando XML, Aguarde..."));
    // Read once to check and count, then again to apply: the file is never held whole.
    const revisao::ContagemCatalogo leitura = revisao::percorreCatalogo(gerado);
    if (!leitura.erro.isEmpty())
    {
        // Not left unhandled: the user is told and the stage label does not stay up.
        Mensagem(leitura.erro);
        lblAguarde->setVisible(false);
        return false;
    }

    etapa(QStringLiteral("Etapa 5 de 5. Atualizando Itens na Grade, Aguarde..."));
    // Counts the records in the file, not the ones that find a product.
    const QString total = QString::number(leitura.registros);
    lblProgresso->setText(QStringLiteral("A serem Lidos : ") + total);
    lblProgresso->setVisible(true);
    mostra();
    // The index answers with positions in linhas, so rows must not be added, removed or reordered
    // while aplica is in use.
    const revisao::IndiceGrade indice(linhas);
    const bool porEan = rbEan->isChecked();
    int desdeRefresco = 0, mostrados = 0;
    // Runs once for each record of the second reading: finds the product's row by the chosen key
    // and changes it in place.
    const auto aplica = [&](const revisao::RegistroRevisao &r)
    {
        int linha = -1;
        if (porEan)
            linha = indice.porEan(r.codigoEan);
        else
        {
            QString digitos;
            for (QChar c : r.codigoInterno)
                if (c >= u'0' && c <= u'9')
                    digitos += c;
            // Eight digits are looked up, nine or more are refused. The refusal skips this record
            // only; the reading goes on with the next.
            if (digitos.size() >= 9)
            {
                Mensagem(QStringLiteral("O Codigo Interno ") + digitos + QStringLiteral(" não é Válido"));
                Mensagem(QStringLiteral("Arquivo XML da Revisão cProblemas, Avise ao Suporte"));
                return;
            }
            linha = indice.porCodigo(digitos);
        }
        // A product the store does not have is passed over silently and does not count in the
        // progress.
        if (linha < 0)
            return;
        revisao::aplicaRegistro(linhas[size_t(linha)], r);
        // The counter must exceed 800, so the label changes at matches 801, 1602 and so on. It can
        // stop well short of the total when many records have no row.
        if (++desdeRefresco > Refresco)
        {
            mostrados += desdeRefresco;
            desdeRefresco = 0;
            lblProgresso->setText(QString::number(mostrados) + QStringLiteral(" de ") + total);
            mostra();
        }
    };
    // A failure here leaves linhas partly merged, but it is simply dropped: the grid still shows
    // the unmerged catalog and the update button is off.
    if (const revisao::ContagemCatalogo segunda = revisao::percorreCatalogo(gerado, aplica); !segunda.erro.isEmpty())
    {
        // Changed between the two readings.
        Mensagem(segunda.erro);
        lblAguarde->setVisible(false);
        return false;
    }
    lblAguarde->setText(QStringLiteral("Etapa Inicial de 5.  Pré Processamento"));
    lblAguarde->setVisible(false);
    lblProgresso->setText(QStringLiteral("Lidos : ") + total);

    // Needs the finished rows, so it follows the whole second reading. One message is enough to
    // close the window before the merged rows reach the grid.
    const QStringList faltaPerfil = revisao::passaPerfis(linhas, Reg_CBS);
    if (!faltaPerfil.isEmpty())
    {
        for (const QString &t : faltaPerfil)
            Mensagem(t);
        close();
        return false;
    }
    Grid->gridModel()->setDataRows(linhas);
    lblAguarde->setText(QStringLiteral("Etapa 1 de 5.  Aguarde, por gentileza"));
    lblAguarde->setVisible(false);
    Grid->setEnabled(true);
    // The only place that enables the update, once the grid holds the merged rows.
    btnAtualiza->setEnabled(true);
    mostra();
    return true;
}

// Skips the title row, so 18 grid rows give 17 entries. Blank filler rows are included.
std::vector<QStringList> TfrmRevFiscalTotal::linhasGrade() const
{
    std::vector<QStringList> l;
    l.reserve(size_t(Grid->RowCount()));
    for (int r = 1; r < Grid->RowCount(); ++r)
        l.push_back(Grid->Rows(r));
    return l;
}

// Writes what the grid holds now. On success the window closes; on failure it stays open with the
// update button still enabled, so the user can try again.
void TfrmRevFiscalTotal::btnAtualizaClick()
{
    if (!Confirma(QStringLiteral("Podemos Efetuar a Atualização Fiscal ?")))
        return;
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return;
    }
    // The whole profile list goes along, in combo order; the item selected there plays no part.
    QStringList perfis;
    for (int i = 0; i < cmb_PerfilFiscal->count(); ++i)
        perfis << cmb_PerfilFiscal->itemText(i);
    std::vector<QStringList> linhas = linhasGrade();
    const QString atualizados = QStringLiteral("Registros Atualizados: ");
    etapa(atualizados + u'0');
    const revisao::ResultadoAtualizacao r =
        revisao::atualizaCatalogo(meios().banco.conexao(), linhas, perfis, relogio::hoje(),
                                  [this, &atualizados](int n) { etapa(atualizados + QString::number(n)); });
    // The rows go back to the grid whether or not the update succeeded, and before the messages,
    // so the user reads them beside the current state.
    Grid->gridModel()->setDataRows(linhas);
    for (const QString &m : r.mensagens)
        Mensagem(m);
    if (!r.ok)
    {
        lblAguarde->setVisible(false);
        return;
    }
    etapa(atualizados + QString::number(r.gravados));
    Mensagem(QStringLiteral("Fim de Atualização"));
    close();
}

// Every stop that calls close() passes through here, so the connection is dropped in one place.
void TfrmRevFiscalTotal::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}
