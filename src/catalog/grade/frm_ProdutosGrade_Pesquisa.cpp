/*
 * Fills the grid and the panel beside it. Reading goes through abreGrade, which runs a query on
 * the second connection into the model and then applies titles, widths and the first row;
 * JogaDados copies the current row to the panel. A double click on a title collects conditions in
 * pMatriz_SQL, and the search button turns them into a filtered query. carregaDbGrid opens the
 * connection, so it comes before the first abreGrade. A failed connection or read leaves the model
 * empty.
 */
#include "catalog/grade/frm_ProdutosGrade.h"

#include "catalog/grade/ModeloGrade.h"
#include "catalog/grade/ProdutosGradeTextos.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

// The grid's reading: the search by a column's conditions, the columns' titles and widths, the detail panel of
// the current row.

using namespace catalog::grade;

namespace
{
struct ColunaProdutosGrade
{
    const char *titulo; // empty: the column's own name
    int largura;        // 0: the grid's default
    bool centrada;
};
// Indexed by Coluna, so an entry must stand at its enum value's position. Inserting a column in
// the enum alone would shift the titles and widths that follow.
const ColunaProdutosGrade Colunas[TfrmProdutosGrade::NumColunas] = {
    {"Id Prod", 55, false},
    {"Descrição", 300, false},
    {"Cód.Ean", 90, false},
    {"Id Nome", 70, false},
    {"Nome Prod", 150, false},
    {"Marca Prod.", 70, false},
    {"Marca Prod.", 150, false},
    {"Id Unid", 70, false},
    {"Desc.Unidade", 110, false},
    {"Qtd.Unid", 70, true},
    {"Categoria", 70, false},
    {"Desc.Categoria", 170, false},
    {"Cnpj Fab.", 95, false},
    {"Razão Social Fab.", 220, false},
    {"Per.Fiscal", 55, true},
    {"Desc.Perfil Fisc.", 170, false},
    {"% Icms", 0, true},
    {"CST", 0, true},
    {"%RedBc", 0, true},
    {"% Fecp", 0, true},
    {"Cred.Icms?", 0, true},
    {"Benef.Fisc.", 0, true},
    {"CFOP", 0, true},
    {"Nat.Rec.", 0, true},
    {"Pis/Cof", 0, true},
    {"NCM", 0, true},
    {"CEST", 0, true},
    {"Imp.Gond.?", 0, true},
    {"Controla Est.", 0, true},
    {"Unidade", 0, true},
    {"Qt.Embal.", 0, true},
    {"Exporta eCom", 0, true},
    {"Markup", 0, true},
    {"", 0, false},
};

// Compares as a number, so leading zeros make no difference. An empty text converts to 0 and
// leaves the box unticked.
bool lidoComoUm(const QString &texto)
{
    return TFormBase::So_Numeros(texto).toLongLong() == 1;
}
} // namespace

// Opens the second connection and shows the fixed list, ignoring any search in force;
// refazPesquisa applies the search again afterwards.
void TfrmProdutosGrade::carregaDbGrid()
{
    janelas::conecta(this);
    // the list reads on the second connection
    if (!janelas::passoBanco(this,
                             {.local = produtosgrade::LocalSelect,
                              .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
                             [this] { abreConexao(meios().banco.conexaoApoio()); }))
    {
        m_modelo->limpa();
        return;
    }
    abreGrade(consultaPadrao());
}

// Reads the list again and restores the user's place in it. The product is remembered by id
// because its row may change: one at row 12 moves to 13 when a new product sorts before it.
void TfrmProdutosGrade::refazPesquisa()
{
    // the product the user stands on stays chosen when it is still listed
    const QModelIndex atual = JvDBGrid1->currentIndex();
    const QString id = atual.isValid() ? m_modelo->texto(atual.row(), QStringLiteral("id_produto")) : QString();
    // Uses the same test as btnBuscaClick, so a search that button would run is the one repeated
    // here.
    const bool filtrada = edt_Consulta->text().trimmed().size() >= 4 && !pMatriz_SQL.isEmpty();
    // Runs even when a search follows, since this is the call that opens the connection.
    carregaDbGrid();
    if (filtrada)
        abreGrade(consultaFiltrada(pMatriz_SQL));
    for (int r = 0; !id.isEmpty() && r < m_modelo->rowCount(); ++r)
        if (m_modelo->texto(r, QStringLiteral("id_produto")) == id)
        {
            JvDBGrid1->setCurrentIndex(m_modelo->index(r, 0));
            break;
        }
    // Comes last, so the panel shows the row finally chosen, or is emptied when no rows are left.
    JogaDados();
}

// Replaces the model's content with the query's result. It does not call JogaDados, so a caller
// that needs the panel refreshed does so itself.
void TfrmProdutosGrade::abreGrade(const Consulta &consulta)
{
    const bool ok = janelas::passoBanco(
        this,
        {.local = produtosgrade::LocalSelect, .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
        [&] { leGrade(meios().banco.conexaoApoio(), consulta, *m_modelo); });
    if (!ok)
    {
        m_modelo->limpa();
        return;
    }
    edtRegistros->setText(br::formatFloat(QStringLiteral("#,###,###0"), double(m_modelo->rowCount())));
    // Applied after the read, because it takes the last title and the number of columns from the
    // model.
    aplicaColunas();
    if (m_modelo->rowCount() > 0)
        JvDBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmProdutosGrade::aplicaColunas()
{
    QStringList titulos;
    QList<bool> centradas;
    for (const ColunaProdutosGrade &c : Colunas)
    {
        titulos << QString::fromUtf8(c.titulo);
        centradas << c.centrada;
    }
    // The last column is titled by its own name.
    titulos[ColIdCbsIbs] = m_modelo->campos().value(ColIdCbsIbs);
    m_modelo->defineTitulos(titulos, centradas);
    QHeaderView *h = JvDBGrid1->horizontalHeader();
    // Bounded by both counts, so a model with fewer columns than the table is not addressed past
    // its end.
    for (int c = 0; c < NumColunas && c < m_modelo->columnCount(); ++c)
    {
        h->setSectionResizeMode(c, QHeaderView::Interactive);
        // at least the title, and a whole code where the column holds one of fixed width
        int largura = qMax(Colunas[c].largura > 0 ? Colunas[c].largura : h->defaultSectionSize(),
                           h->fontMetrics().horizontalAdvance(titulos[c]) + 24);
        // Fourteen zeros are measured in the grid's own font, so the minimum follows the font in
        // use.
        if (c == ColEan || c == ColCnpjFab || c == ColCategoria)
            largura = qMax(largura, JvDBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 12);
        h->resizeSection(c, largura);
    }
}

// With rows listed but none current it answers row 0, so -1 means an empty list.
int TfrmProdutosGrade::linhaAtual() const
{
    const QModelIndex i = JvDBGrid1->currentIndex();
    if (i.isValid())
        return i.row();
    return m_modelo->rowCount() > 0 ? 0 : -1;
}

// Copies the current row to the detail panel, or blanks the panel when the list is empty.
void TfrmProdutosGrade::JogaDados()
{
    const int r = linhaAtual();
    auto v = [this, r](const char *campo) { return m_modelo->texto(r, QString::fromLatin1(campo)); };
    if (r < 0)
    {
        // Covers every line edit under this window except the search and the count. One added
        // later is cleared too unless it is excluded here.
        for (QLineEdit *e : findChildren<QLineEdit *>())
            if (e != edt_Consulta && e != edtRegistros)
                e->clear();
        ck_Gondola->setChecked(false);
        ck_Estoque->setChecked(false);
        ck_CredIcms->setChecked(false);
        // Set after the loop, which would otherwise clear it: an empty list shows a formatted zero
        // markup and the first PIS/COFINS entry.
        edt_Markup->setText(br::formatFloat(QStringLiteral("###,###,###0.00"), 0.0));
        edt_CstPisCof->setText(pPublic_PisCof.value(0));
        return;
    }
    const QString markup = m_modelo->texto(r, QStringLiteral("markup"));
    // A markup that cannot be read as money is shown as zero.
    edt_Markup->setText(br::formatFloat(QStringLiteral("###,###,###0.00"), br::parseMoney(markup).value_or(Money())));
    edt_Id->setText(v("id_produto"));
    edt_Descricao->setText(v("descricao"));
    edt_Produto->setText(v("nomeproduto"));
    edt_Marca->setText(v("nomemarca"));
    edt_Unidade->setText(v("descunidade"));
    edt_Qtd->setText(v("qtd_unidade"));
    edt_Categoria->setText(v("categoria"));
    edt_DescCategoria->setText(v("descricao_1"));
    edt_CnpjFab->setText(v("cnpj_fab"));
    edt_RazaoFab->setText(v("razaosocial"));
    edt_Und->setText(v("unidade"));
    edt_Fator->setText(v("qtdcaixa"));
    edt_NCM->setText(v("ncm"));
    edt_Cest->setText(v("cest"));
    edt_IdPerfil->setText(v("perfil_fiscal"));
    edt_PerfilFiscal->setText(v("desc_perfil"));
    edt_Beneficio->setText(v("benef_fiscal"));
    edt_Cfop->setText(v("cfop"));
    edt_CstVarejo->setText(v("cst"));
    edt_ICMS->setText(v("icms") + u'%');
    edt_RedBc->setText(v("redbc") + u'%');
    edt_Fecp->setText(v("fecp") + u'%');
    edt_NatRec->setText(v("nat_rec"));
    // Compared as text, unlike the two flags below, which are compared as numbers.
    ck_CredIcms->setChecked(v("cred_icms") == u"1");
    ck_Gondola->setChecked(lidoComoUm(v("imp_gondola")));
    ck_Estoque->setChecked(lidoComoUm(v("controla_estoq")));
    // A null reads as index 0; a value outside the list shows nothing.
    const int pis = v("cst_piscofins").isEmpty() ? 0 : v("cst_piscofins").toInt();
    // With a list of 10 entries, an empty value or "0" shows the first entry and "12" clears the
    // field.
    edt_CstPisCof->setText(pis >= 0 && pis < pPublic_PisCof.size() ? pPublic_PisCof[pis] : QString());
}

// Keeps only a pointer to the filter table; the window does not own it.
void TfrmProdutosGrade::MatrizPesquisa()
{
    pMatriz_Pesquisa = &tabelaFiltro();
}

// Finds the filter line of a field and unpacks its code into the pPublic_ values that describe the
// input. When the field has no line it returns -1 and those values keep what the last found field
// left.
int TfrmProdutosGrade::BuscaMatriz(const QString &lCampo)
{
    const int linha = buscaMatriz(lCampo);
    if (linha >= 0)
    {
        const TipoFiltro t = tipoDoCodigo(tabelaFiltro()[linha].codigo);
        pPublic_Tipo = t.tipo;
        pPublic_Inteiros = t.inteiros;
        pPublic_Decimais = t.decimais;
    }
    return linha;
}

// Opens the argument dialog for the column and takes back its conditions. The list does not change
// yet: the search button is shown, and its click runs the query.
void TfrmProdutosGrade::JvDBGrid1TitleBtnDblClick(int coluna)
{
    const QString nome = m_modelo->campos().value(coluna);
    const int linha = BuscaMatriz(nome);
    if (linha < 0)
    {
        Mensagem(QStringLiteral("Consulta não Habilitada"), QStringLiteral("Seleção de Campos p/Consulta"));
        return;
    }
    // The dialog is a child of this window and may be destroyed while it runs. QPointer then turns
    // null, which is why it is tested before each use.
    QPointer<TfrmInfPesquisa> dialogo = new TfrmInfPesquisa(
        {.campo = tabelaFiltro()[linha].coluna,
         .titulo = tabelaFiltro()[linha].titulo,
         .tipo = pPublic_Tipo,
         .inteiros = pPublic_Inteiros,
         .decimais = pPublic_Decimais,
         .tamanho = pPublic_Inteiros},
        pMatriz_SQL, this);
    try
    {
        ui::execModal(dialogo);
    }
    catch (...)
    {
        // the conditions are taken back even when the dialog fails
        if (dialogo)
        {
            pMatriz_SQL = dialogo->condicoes();
            edt_Consulta->setText(textoCondicoes(pMatriz_SQL));
            delete dialogo.data();
        }
        btnBusca->show();
        throw;
    }
    // If the dialog is gone, the earlier conditions stay, and the text below is rebuilt from them.
    if (dialogo)
    {
        pMatriz_SQL = dialogo->condicoes();
        delete dialogo.data();
    }
    edt_Consulta->setText(textoCondicoes(pMatriz_SQL));
    btnBusca->show();
}

// Runs the search that was built. Fewer than 4 characters of text, or no conditions, brings back
// the fixed list instead.
void TfrmProdutosGrade::btnBuscaClick()
{
    btnBusca->hide();
    if (edt_Consulta->text().trimmed().size() < 4 || pMatriz_SQL.isEmpty())
    {
        abreGrade(consultaPadrao());
        return;
    }
    abreGrade(consultaFiltrada(pMatriz_SQL));
    JogaDados();
}

void TfrmProdutosGrade::btn_LimpaClick()
{
    // Text and conditions are emptied together, as the search tests look at both.
    edt_Consulta->clear();
    pMatriz_SQL.clear();
    carregaDbGrid();
    JogaDados();
}

// Sorts by the clicked column, switching direction on repeated clicks. `campo` holds the column
// last sorted upwards: the first click on "descricao" sorts up and stores it, the second sorts
// down and empties it, the third sorts up again.
void TfrmProdutosGrade::JvDBGrid1TitleClick(int coluna)
{
    const QString nome = m_modelo->campos().value(coluna);
    if (nome.isEmpty())
        return;
    const Qt::SortOrder ordem = nome != campo ? Qt::AscendingOrder : Qt::DescendingOrder;
    campo = ordem == Qt::AscendingOrder ? nome : QString();
    m_modelo->sort(coluna, ordem);
    JvDBGrid1->horizontalHeader()->setSortIndicator(coluna, ordem);
}

void TfrmProdutosGrade::mostraAguarde(bool visivel)
{
    img_Aguarde->setVisible(visivel);
    // Painted at once, because the work that follows keeps the event loop from doing it. Hiding
    // can wait for the normal repaint.
    if (visivel && isVisible())
        img_Aguarde->repaint();
}
