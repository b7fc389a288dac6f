/*
 * Builds the window that lists a supplier's received notes at one store and leaves the double
 * click and the column widths to its subclasses. pedeNotas has to run before the window shows,
 * because FormShow reads the notes straight away and only then sets titles and widths, which
 * depend on the cells read. Afterwards the grid itself is the data: lojaDaLinha, chaveNota and the
 * subclasses read store, number, series and access key back from columns 0, 1, 2 and 4. The column
 * order in leNotas and montaLista must therefore change together with those readers.
 */
#include "receipt/notas/ConsNFeFornecBase.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/LeituraNotas.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace receipt::notas;

namespace
{
QString texto(const db::DbQuery &q, const char *campo)
{
    return q.FieldByName(QLatin1String(campo)).AsString();
}

QString dataCampo(const db::DbQuery &q, const char *campo)
{
    return TFuncGerais::RetornaStringData(texto(q, campo));
}
} // namespace

TConsNFeFornecBase::TConsNFeFornecBase(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoDuploClique, Fecha::Nada)
{
    mostraSoNaPrimeira();
    setupUi();
    connect(Btc_Fechar, &QPushButton::clicked, this, &TConsNFeFornecBase::Btc_FecharClick);
}

// Runs inside the constructor, where the pure virtual larguras cannot be called yet; titles and
// widths therefore wait for montaLista.
void TConsNFeFornecBase::setupUi()
{
    setWindowTitle(QStringLiteral(" Consulta Últimas Notas Emitidas pelo Fornecedor"));
    resize(1110, 440);
    const auto campo = [this](const char *nome, int maximo)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        // Disabled, so the user cannot type here: code fills these fields, and chaveNota and the
        // subclasses read them back.
        e->setEnabled(false);
        setMaxLength(e, maximo);
        return e;
    };
    edt_Cnpj = campo("edt_Cnpj", 14);
    edt_Razao = campo("edt_Razao", 50);
    edt_ChaveNFe = campo("edt_ChaveNFe", 50);
    Grid_Item = criaLista();
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
    Grid_Item->setColCount(8);
    // The title row and 12 rows for notes, before anything is read.
    Grid_Item->setRowCount(LinhasForm);
    const Rodape rodape = montaRodape(
        this, QStringLiteral("< Pressione Duplo CLick sobre a Linha da Nota que deseja Selecionar os Itens >"));
    img_Aguarde = rodape.img_Aguarde;
    lbl_Aguarde = rodape.lbl_Aguarde;
    lblExcluiGrid = rodape.lblExcluiGrid;
    Btc_Fechar = rodape.Btc_Fechar;

    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor:"), this), 0, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Razão Social:"), this), 0, 1);
    cab->addWidget(janelas::rotulo(QStringLiteral("Chave NFe:"), this), 0, 2);
    cab->addWidget(edt_Cnpj, 1, 0);
    cab->addWidget(edt_Razao, 1, 1);
    cab->addWidget(edt_ChaveNFe, 1, 2);
    cab->setColumnStretch(0, 2);
    cab->setColumnStretch(1, 4);
    cab->setColumnStretch(2, 4);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(Grid_Item, 1);
    raiz->addLayout(rodape.layout);
}

// Sets the CNPJ twice because it is read from two places: the statement binds Public_Cnpj, while
// chaveNota takes the digits of edt_Cnpj. Setting only one would list one supplier and build keys
// for another.
void TConsNFeFornecBase::pedeNotas(const QString &cnpj, const QString &razao, const QString &loja)
{
    Public_Cnpj = cnpj;
    Public_Loja = loja;
    edt_Cnpj->setText(cnpj);
    edt_Razao->setText(razao);
}

// The result of leNotas is not needed: an empty list gets its titles too. montaLista comes last
// because it measures the cells that were read.
void TConsNFeFornecBase::FormShow()
{
    AtivaAguarde();
    leNotas();
    DesAtivaAguarde();
    montaLista();
}

void TConsNFeFornecBase::montaLista()
{
    Grid_Item->setColCount(8);
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    // Indexed from 0 to 7 below, so each larguras override must return at least eight widths.
    const QList<int> w = larguras();
    janelas::montaTitulos(Grid_Item, {{"Loja", w[0]},
                                      {" Nº NF", w[1]},
                                      {" Série", w[2]},
                                      {" Emisssão", w[3]},
                                      {" Chave NFe", w[4]},
                                      {" Digitação", w[5]},
                                      {" Valor Total", w[6]},
                                      {" Recebimento", w[7]}});
    // The number and the access key are never cut: wider than the screen font's text when they need it.
    QFont negrito = Grid_Item->font();
    negrito.setBold(true);
    // Columns are only widened, never narrowed. With column 4 at 254, a key 300 pixels wide in
    // bold gives 300 + 8 = 308, while one of 200 leaves 254. Measuring starts at row 1, so the
    // title does not count.
    for (int col : {1, 4})
    {
        const QFontMetrics fm(col == 4 ? negrito : Grid_Item->font());
        int largura = Grid_Item->columnWidth(col);
        for (int r = 1; r < Grid_Item->RowCount(); ++r)
            largura = qMax(largura, fm.horizontalAdvance(Grid_Item->Cells(col, r)) + 8);
        Grid_Item->setColWidth(col, largura);
    }
}

bool TConsNFeFornecBase::leNotas()
{
    // Opened from the menu search there is no supplier or store: nothing to list.
    if (Public_Cnpj.isEmpty() || Public_Loja.isEmpty())
        return false;
    // The eight cells follow the order of the titles in montaLista. Cell 0 joins the store code
    // and the trade name, so its digits are what lojaDaLinha finds.
    return leNaGrade(
        *this, img_Aguarde, lbl_Aguarde, QStringLiteral("NFeFornec"),
        [this](db::DbQuery &q) { preparaNotasFornecedor(q, Public_Cnpj, Public_Loja); },
        [](const db::DbQuery &q) -> QStringList
        {
            return {texto(q, "loja") + u' ' + texto(q, "fantasia"),
                    texto(q, "nota"),
                    texto(q, "serie"),
                    dataCampo(q, "emissao"),
                    texto(q, "chave_nfe"),
                    dataCampo(q, "dtdg"),
                    textoCampo(q.FieldByName(QStringLiteral("vltotal"))),
                    dataCampo(q, "recebimento")};
        });
}

// The title row and rows past the end give 0, and so does a cell without digits, since toLongLong
// returns 0 for empty text. The subclasses compare the result with 0 to tell a note from a blank
// row.
qint64 TConsNFeFornecBase::lojaDaLinha(int row) const
{
    if (row < 1 || row >= Grid_Item->RowCount())
        return 0;
    return TFuncGerais::So_NumerosT(Grid_Item->Cells(0, row)).toLongLong();
}

// Joins the parts without separators: number "123" and series "1" end the key in "1231". The row
// is not checked here, so callers test lojaDaLinha first. The result serves as the id_nfi prefix
// in the items statements.
QString TConsNFeFornecBase::chaveNota(int row) const
{
    return fornecedores::emissorNota(receipt::digitos(edt_Cnpj->text())) + Grid_Item->Cells(1, row) +
           Grid_Item->Cells(2, row);
}

void TConsNFeFornecBase::AtivaAguarde()
{
    mostraAguarde(img_Aguarde, lbl_Aguarde, true);
}

void TConsNFeFornecBase::DesAtivaAguarde()
{
    mostraAguarde(img_Aguarde, lbl_Aguarde, false);
}

void TConsNFeFornecBase::Btc_FecharClick()
{
    close();
}
