/*
 * Lists in a grid the products that the fiscal revision has not touched and exports that grid as
 * an ODS spreadsheet through a report template. The button runs leFaltantes, which reads the rows
 * from the database into StringGrid1, and then exportaXLS, which copies the grid into celulas and
 * lets the report pull the cells back by name. The grid is therefore the source of the export, and
 * the order of Layout is shared by the grid, the default values and the element names of the
 * template. The reading opens the connection and closing the window releases it.
 */
#include "fiscal/exporta/frm_RevFaltantes.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "fiscal/dados/RevisaoFiscalSql.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString kModeloFaltantes = QStringLiteral("ExportaProdutosXLS.fr3");
const QString Titulo = QStringLiteral("Impressão de grade produtos");
constexpr int Colunas = 20;
// Counts the header, so an emptied grid shows 12 blank lines; leFaltantes adds rows beyond that.
constexpr int kLinhasIniciaisFaltantes = 13;

// The service's layout: header, width and the default of the columns the catalog does not fill.
struct Coluna
{
    const char *titulo;
    int largura;
    const char *padrao;
};
// The position in this table is the grid column, and position plus one is the number in the
// template's element name. Moving an entry also breaks the fixed column numbers used in
// leFaltantes, such as 7 for NCM.
const Coluna Layout[Colunas] = {
    {" Id", 45, ""},         {" Ean", 80, ""},           {" Setor", 120, ""},       {" Descrição", 200, ""},
    {" Qt.Vend", 55, "0"},   {" Cust.Md", 55, "0"},      {" Venda", 55, "0"},       {" NCM", 75, ""},
    {" % Pis", 55, "0"},     {" % Cof", 55, "0"},        {" Cst Sai Pis", 55, "99"}, {" Cst Ent Pis", 55, "99"},
    {" Nat.Rec.", 55, " "},  {" % Icms", 55, "0"},       {" Cst Icms", 55, "00"},   {" Subst", 55, "0"},
    {" Cst bas", 55, "0"},   {" Importado", 55, "0"},    {" Isento", 55, "0"},      {" Diferido", 55, "0"},
};
} // namespace

TfrmRevFaltantes::TfrmRevFaltantes(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, janelas::semPartes())
{
    // The widgets must exist before the connect calls below use them.
    setupUi();
    connect(btnAtualiza, &QPushButton::clicked, this, &TfrmRevFaltantes::btnAtualizaClick);
    frxReport1.addDataset(&frxUserDataSet1);
    frxReport1.onGetValue = [this](const QString &n) { return frxReport1GetValue(n); };
    // The dataset callback must return a plain value, so a name that is not an element becomes an
    // empty QVariant, while the report callback above passes the nullopt on.
    frxUserDataSet1.onGetValue = [this](const QString &n) { return frxReport1GetValue(n).value_or(QVariant()); };
    FormCreate();
}

TfrmRevFaltantes::~TfrmRevFaltantes() = default;

QString TfrmRevFaltantes::pastaExporta()
{
    const IniFile ini(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    QString pasta = ini.readString(QStringLiteral("Exporta"), QStringLiteral("Pasta")).trimmed();
    // A missing or blank setting falls back to the program folder. Exporta is appended directly,
    // so programdir::path() has to end with a separator.
    if (pasta.isEmpty())
        pasta = programdir::path() + QStringLiteral("Exporta");
    // Callers append a file name straight to the result: "D:/Envio" becomes "D:/Envio/" and then
    // "D:/Envio/RevFiscal.ods".
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

void TfrmRevFaltantes::setupUi()
{
    setObjectName(QStringLiteral("frmRevFaltantes"));
    setWindowTitle(QStringLiteral("Exporta Produtos não Auditador p/ Revisão Fiscal"));
    // Closing destroys the window, so it has to be created with new and no pointer to it may be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    lblPasta = new QLabel(QStringLiteral("A planilha RevFiscal.ods será Gerada em ") +
                              QDir::toNativeSeparators(pastaExporta()),
                          this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    auto *lblEnviar = new QLabel(QStringLiteral("Favor Enviar para os Responsáveis pela Revisão Fiscal"), this);
    lblAguarde = new QLabel(QStringLiteral("Aguarde  por gentileza ..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setVisible(false);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid"));
    btnAtualiza = new QPushButton(QStringLiteral("Gera Planilha"), this);
    btnAtualiza->setObjectName(QStringLiteral("btnAtualiza"));

    auto *textos = new QVBoxLayout;
    textos->addWidget(lblPasta);
    textos->addWidget(lblEnviar);
    auto *topo = new QHBoxLayout;
    topo->addLayout(textos);
    topo->addStretch();
    topo->addWidget(lblAguarde);
    topo->addWidget(btnAtualiza);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(StringGrid1, 1);
    resize(1000, 520);
    limpaGrade();
}

void TfrmRevFaltantes::limpaGrade()
{
    // Going through zero rows drops the lines of an earlier reading before the grid is sized
    // again.
    StringGrid1->setRowCount(0);
    StringGrid1->setColCount(Colunas);
    StringGrid1->setFixedCols(1);
    StringGrid1->setRowCount(kLinhasIniciaisFaltantes);
    for (int c = 0; c < Colunas; ++c)
    {
        StringGrid1->setCells(c, 0, QString::fromUtf8(Layout[c].titulo));
        // a header wider than the service's width widens its column
        const int texto = StringGrid1->fontMetrics().horizontalAdvance(StringGrid1->Cells(c, 0)) + 14;
        // With a width of 55, a header measuring 48 pixels needs 48 + 14 = 62 and gets 62, while
        // one measuring 30 needs 44 and keeps 55.
        StringGrid1->setColWidth(c, qMax(Layout[c].largura, texto));
    }
}

void TfrmRevFaltantes::FormShow()
{
    limpaGrade();
}

void TfrmRevFaltantes::btnAtualizaClick()
{
    // Only what this reading found is exported: nothing after a failed one.
    if (leFaltantes())
        exportaXLS();
}

// Empties the grid first, so a failed connection or query leaves no older products on screen to be
// taken for current ones.
bool TfrmRevFaltantes::leFaltantes()
{
    limpaGrade();
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return false;
    }
    return janelas::passoBanco(
        this, {.local = QStringLiteral("Rev frm_RevFaltantes"), .texto = QStringLiteral("Erro de Leitura Rev %1")},
        [this]
        {
            const QList<QStringList> linhas = revisao::RevisaoFiscalSql(meios().banco.conexao()).faltantes();
            lblAguarde->setVisible(true);
            // The loop below runs without returning to the event loop, so the label is painted at
            // once instead of waiting for the next event.
            lblAguarde->repaint();
            int linha = 1;
            for (const QStringList &l : linhas)
            {
                // Row 0 is the header. With the initial 13 rows the twelfth product fills row 12,
                // and the thirteenth finds linha = 13 and grows the grid to 14.
                if (linha >= StringGrid1->RowCount())
                    StringGrid1->setRowCount(linha + 1);
                // Defaults go in first and the values read then overwrite their own columns, so
                // what the catalog lacks keeps its default, such as "99" for the PIS codes.
                for (int c = 0; c < Colunas; ++c)
                    StringGrid1->setCells(c, linha, QString::fromUtf8(Layout[c].padrao));
                // Each row must hold at least five values in this order: the first four match
                // columns 0 to 3 and the fifth is the NCM, which belongs in column 7.
                for (int c = 0; c < 4; ++c)
                    StringGrid1->setCells(c, linha, l[c]);
                StringGrid1->setCells(7, linha, l[4]);
                ++linha;
            }
            lblAguarde->setVisible(false);
            lblAguarde->repaint();
        });
}

// Rebuilds both line lists from the grid, hands their count to the dataset and only then prepares
// the template, because the callbacks read celulas by record number.
void TfrmRevFaltantes::exportaXLS()
{
    const QString caminho = caminhoModelo(kModeloFaltantes, true);
    listaRegistros.clear();
    celulas.clear();
    // Starts at row 0 so that the header becomes the first record of the spreadsheet. Blank grid
    // rows are copied too: five products in 13 rows still give 13 records.
    for (int r = 0; r < StringGrid1->RowCount(); ++r)
    {
        celulas << StringGrid1->Rows(r);
        listaRegistros << celulas.last().join(QStringLiteral(" | "));
    }
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxUserDataSet1.First();
    if (!preparaModelo(frxReport1, caminho))
        return;
    const QString pasta = pastaExporta();
    // The folder is created before the dialog opens, so that the proposed path can exist.
    QDir().mkpath(pasta);
    QString arquivo = ui::saveFileName(QStringLiteral("Exportar Planilha"), pasta + QStringLiteral("RevFiscal.ods"),
                                       QStringLiteral("Planilha (*.ods)"), this);
    if (arquivo.isEmpty())
        return;
    // "lista" becomes "lista.ods" and "lista.xls" becomes "lista.xls.ods", while "lista.ODS"
    // stays. The file written can thus differ from the one picked in the dialog, which is why the
    // export itself asks about overwriting.
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("ods"), Qt::CaseInsensitive) != 0)
        arquivo += QStringLiteral(".ods");
    // An existing spreadsheet is replaced only when the user says so.
    if (frxReport1.exportTo(report::ExportFormat::Ods, arquivo, report::Overwrite::Ask, this))
        ui::showMessage(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"), QString(),
                        ui::MsgKind::Plain, this);
    else if (!frxReport1.errorString().isEmpty())
        Mensagem(frxReport1.errorString(), Titulo);
}

// Answers the names the template asks for with the cell of the current record. A name of another
// form gives nullopt, meaning that it is not resolved here.
std::optional<QVariant> TfrmRevFaltantes::frxReport1GetValue(const QString &VarName) const
{
    static const QRegularExpression elemento(QStringLiteral("^element([0-9]{1,2})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = elemento.match(VarName);
    if (!m.hasMatch())
        return std::nullopt;
    // "element1" to "element20": the line's columns 0 to 19, by position.
    const int col = m.captured(1).toInt() - 1;
    const int rec = frxUserDataSet1.RecNo();
    // "element0" gives column -1 and "element25" gives column 24; both print as empty text, as
    // does a record outside celulas. "element100" has three digits and does not match at all.
    if (col < 0 || col >= Colunas || rec < 0 || rec >= celulas.size())
        return QVariant(QString());
    // value() returns an empty string when the line has fewer cells than the column asked for.
    return QVariant(celulas[rec].value(col));
}

void TfrmRevFaltantes::avisa(const QString &texto)
{
    Mensagem(texto, Titulo);
}

void TfrmRevFaltantes::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}
