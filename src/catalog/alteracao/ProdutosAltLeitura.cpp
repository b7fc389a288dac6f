// The alteration window's opening: its lists, and the product read into its pages.
#include "catalog/alteracao/ProdutosAltBase.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/visao/VisaoProduto.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/janelas/AbreConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

namespace
{
// This text is only the label kept in origemImagem when the default picture is shown. The file
// itself is found by arquivoSemImagem, whose path may differ in letter case.
const QString SemImagemProdutosAlt = QStringLiteral("Imagens/SemImagem.jpg");

// An index outside the list clears the selection, so a value left from an earlier product cannot
// remain. With three entries, index 2 picks the last one, while 3 and -1 both give no selection.
void posicionaProdutosAltBase(QComboBox *c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

// Records start at row 1 because row 0 holds the titles. The grid is cleared first, so an empty
// list leaves no rows of the previous product.
void encheProdutosAlt(StringGrid *g, const QList<QStringList> &linhas)
{
    TFuncGerais::LimpaGrid(*g, 7);
    int r = 1;
    for (const QStringList &l : linhas)
    {
        // Grows the grid one row at a time. With RowCount at 7 the records in rows 1 to 6 fit, and
        // a seventh, due at r = 7, first raises the count to 8.
        if (r >= g->RowCount())
            g->setRowCount(r + 1);
        g->setRows(r, l);
        ++r;
    }
}
} // namespace

namespace catalog::alteracao
{
// Lists the folders under the program directory and compares names without regard to case, so the
// picture is also found on a file system that tells "imagens" from "Imagens". Returns the full
// path as spelled on disk, or an empty string when the folder or the file is missing; callers must
// test for that.
QString arquivoSemImagem()
{
    const QDir programa(programdir::path());
    for (const QString &pasta : programa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        if (pasta.compare(QStringLiteral("Imagens"), Qt::CaseInsensitive) != 0)
            continue;
        const QDir imagens(programa.filePath(pasta));
        for (const QString &arquivo : imagens.entryList(QDir::Files))
            if (arquivo.compare(QStringLiteral("SemImagem.jpg"), Qt::CaseInsensitive) == 0)
                return imagens.filePath(arquivo);
    }
    return {};
}
} // namespace catalog::alteracao

// Has to run before the product is read, because the filling code writes cells into columns it
// takes as already there.
void TProdutosAltBase::montaGrades()
{
    Grid_Ean->setColCount(11);
    codigos::titulosEan(Grid_Ean);
    Grid_Ean->setRowCount(7);
    preparaLojas();
    Grid_Kit->setColCount(10);
    janelas::montaTitulos(Grid_Kit, {{" Id", 70},
                                     {" Descrição", 280},
                                     {"  Quantidade %", 85},
                                     {"     Nível", 120},
                                     {"  Tipo", 120},
                                     {" Peso", 80},
                                     {" Custo", 90},
                                     {" Estoque Und", 100},
                                     {" Unidade", 90},
                                     {" Qtde", 100}});
    // Set after the titles, so that these two widths stand for the unit and quantity columns
    // whatever the title list gave them.
    Grid_Kit->setColWidth(8, larguraUnidadeKit());
    Grid_Kit->setColWidth(9, larguraQtdeKit());
    Grid_Kit->setRowCount(7);
    Grid_Fornec->setColCount(3);
    janelas::montaTitulos(Grid_Fornec, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
    Grid_Fornec->setRowCount(7);
    Grid_Vinculos->setColCount(3);
    // Fixes columns 0 and 1, id and product, leaving column 2 as the one ordinary cell of each
    // row: the family mark.
    Grid_Vinculos->setFixedCols(2);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    Grid_Vinculos->setRowCount(7);
}

// The order matters: controls are reset and the name and brand lists filled before the product is
// read, because the reading selects entries in them. The profile check comes near the end, while
// the connection is still held.
void TProdutosAltBase::FormShow()
{
    bPublic_AtualizacaoFiscal = false;
    pIndiceEanGrade = 0;
    Desabilita();
    public_GerouDescricao = true;
    pNomeImagem.clear();
    AtualizaCombos();
    // Negative values are raised to 0 before the cast; cast directly, -1 would become
    // 18446744073709551615 and be searched as a product id.
    codigoProduto = quint64(qMax<qint64>(0, m_produtoAberto));
    montaGrades();
    // While this flag is set, a successful Transf_DadosProdutos keeps the connection open. It is
    // lowered at once, so that a later reload disconnects by itself.
    m_abrindo = true;
    const bool carregou = Transf_DadosProdutos(QString::number(codigoProduto));
    m_abrindo = false;
    // Only the single store stops after a failed reading. The chain goes on through the rest of
    // the opening, so the steps below must also cope with a product that was not shown.
    if (!carregou && m_umaLoja)
        return;
    depoisDeCarregar();
    aguarde(false);
    PageControl1->setCurrentIndex(0);
    // Taken again although mostraProduto has already stored them, since depoisDeCarregar has run
    // in between and these three must match what the lists show now.
    P_Marca = Cb_Marca->currentIndex();
    P_IdentProd = Cb_IdentProd->currentIndex();
    P_IdentUnidade = Cb_IdentUnidade->currentIndex();
    cb_Lojas->clear();
    // Entry 0 of lojasRede is skipped, so cb_Lojas index 0 stands for lojasRede[1]. With no entry
    // beyond 0 the list stays empty and the index below becomes -1.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
    Cb_TipoProduto->setEnabled(false);
    // Read after the load, because mostraProduto is what selects the type. Loss or gain and
    // preparation time are open for a composite only.
    const bool composto = Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto;
    Cb_GanhoPerda->setEnabled(composto);
    edt_GanhoPerda->setEnabled(composto);
    TimePicker1->setEnabled(composto);
    // The answer is kept in a variable so that the connection can be dropped before branching, on
    // both outcomes.
    const bool permitido = meios().acessos.AcessoPerfil(nomeJanela(), titulo());
    meios().banco.Desconecta();
    if (!permitido)
    {
        // Closing is queued on the event loop, so FormShow returns first and the window is not
        // closed in the middle of being shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (Cb_IdentProd->isEnabled())
        Cb_IdentProd->setFocus();
}

void TProdutosAltBase::FormClose()
{
    meios().banco.Desconecta();
}

// Despite its name it first enables most inputs on the pages and then disables the display fields.
// A new line edit that should only show data must be added to one of the two lists here, or the
// first loop will open it for typing.
void TProdutosAltBase::Desabilita()
{
    QList<QWidget *> mostradores = {edt_DescProd, edt_IniPromo, edt_FimPromo, edt_PrecoPadrao, edt_Desc_NCM,
                                    edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc, Cb_TipoProduto};
    // The single store types its number of volumes there; the chain only shows its promotion price.
    if (!m_umaLoja)
        mostradores << edt_PrecoPromo;
    for (QWidget *w : PageControl1->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<TRadioGroup *>(w))
            w->setEnabled(!mostradores.contains(w));
    for (QWidget *w : mostradores)
        w->setEnabled(false);
    // The fields that only show what the product's lists and look-ups put there stay disabled.
    for (QLineEdit *e : {edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab, edtEanCopia, edt_CustoT,
                         edt_PesoTot, edt_CustoT2, edt_PesoTot2, edt_DescBenef, edt_DescCFOP, edt_DescCst,
                         edt_DescRec, edtUltFiscal, edtCstIbs, edtClassCbs, edtPerCbs, edtRedCbs, edtPerIs, edtPerSuf,
                         edtPerMun, edtDescDep})
        e->setEnabled(false);
    edt_Fator->clear();
    aguarde(false);
}

// Renews names and brands only. The unit list comes from the database in Transf_DadosProdutos, so
// the refresh button leaves its entries alone.
void TProdutosAltBase::AtualizaCombos()
{
    preencheNomesMarcas(sessao(), Cb_IdentProd, Cb_Marca);
}

// Turns the codes held in the pid_ fields into list positions. It needs both the lists filled and
// the codes set beforehand.
void TProdutosAltBase::AtualizaCombos2()
{
    const auto seleciona = [](QComboBox *c, const QString &codigo) {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        const int i = inclusao::posicaoPorCodigo(itens, codigo);
        // A code that is not in the list leaves the current selection as it was instead of
        // clearing it.
        if (i >= 0)
            c->setCurrentIndex(i);
    };
    seleciona(Cb_IdentProd, pid_nomeproduto);
    seleciona(Cb_Marca, pid_marca);
    seleciona(Cb_IdentUnidade, pid_unidade);
}

// The selection must follow the refill, since positions from the old lists may point to other
// entries in the new ones.
void TProdutosAltBase::cbAtualizaTabelasClick()
{
    AtualizaCombos();
    AtualizaCombos2();
}

// Row 0 is the title row and also the value FormShow starts with, so in both cases the copy field
// keeps its text.
void TProdutosAltBase::CopiaEan()
{
    if (pIndiceEanGrade > 0)
        edtEanCopia->setText(Grid_Ean->Cells(0, pIndiceEanGrade));
}

void TProdutosAltBase::Grid_EanSelectCell(int linha)
{
    pIndiceEanGrade = linha;
    CopiaEan();
}

// Compares just the first field of each entry, trimmed on both sides. With duplicates the first
// entry wins; -1 means no match and can go straight to setCurrentIndex as no selection.
int TProdutosAltBase::AchaIndice(const QString &lDado, const QComboBox *tCombo)
{
    const QString procurado = TFuncGerais::Le_Campo(1, lDado).trimmed();
    for (int i = 0; i < tCombo->count(); ++i)
        if (TFuncGerais::Le_Campo(1, tCombo->itemText(i)).trimmed() == procurado)
            return i;
    return -1;
}

// Reads lists, then product, then picture, and returns true only when all three steps succeed. A
// failure in the picture step comes after the fields were filled, so false does not mean that the
// window is still blank.
bool TProdutosAltBase::Transf_DadosProdutos(const QString &lId)
{
    m_antes = {};
    Habilita();
    aguarde(true);
    inclusao::Listas listas;
    // The qualifier is needed: the class has its own conecta(), which wires the signals.
    janelas::conecta(this);
    if (!inclusao::InclusaoSql(meios().banco.conexao()).leListas(listas))
    {
        ui::showMessage(erroListas());
        meios().banco.Desconecta();
        aguarde(false);
        return false;
    }
    Cb_IdentUnidade->clear();
    Cb_IdentUnidade->addItems(itensUnidades(listas.retUnidades));
    // Adding entries to an empty QComboBox selects the first one. Back at -1, a unit code that is
    // not found later shows as no unit instead of the wrong one.
    Cb_IdentUnidade->setCurrentIndex(-1);
    preenchePerfis(cmb_PerfilFiscal, listas.retPerfilFiscal);

    const auto tipoLeitura = m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas;
    catalog::SaidasProduto s;
    janelas::conecta(this);
    // said in a plain box of the window's own words, nothing logged
    const janelas::Mostra simples = [](const QString &texto, const QString &) { ui::showMessage(texto); };
    if (!janelas::passoBanco(
            meios(), simples, {.local = {}, .texto = erroProduto(), .titulo = {}, .registra = false},
            [&] { s = catalog::ProdutosSql(meios().banco.conexao()).leProduto(lId.toLongLong(), tipoLeitura); }))
    {
        aguarde(false);
        produtoFalhou();
        return false;
    }
    // An answer shorter than four characters after trimming counts as no product, so blanks or a
    // lone "0" end here with a message.
    if (s.retProduto.trimmed().size() < 4)
    {
        aguarde(false);
        Mensagem(produtoAusente(), QString());
        meios().banco.Desconecta();
        produtoFalhou();
        return false;
    }

    mostraSaidas(s);
    if (!mostraImagem(lId.toLongLong()))
        return false;
    aguarde(false);
    // While the window opens, its profile check still needs the connection: the opening drops it after that.
    if (!m_abrindo)
        meios().banco.Desconecta();
    return true;
}

void TProdutosAltBase::mostraSaidas(const catalog::SaidasProduto &s)
{
    // The reading mode must be the same one Transf_DadosProdutos passed to leProduto, because the
    // answer is taken apart according to it.
    const leitura::Produto p =
        leitura::le(s, m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas);
    mostraProduto(p);
    // Needs the description and the three selections that mostraProduto has just set.
    descricaoComplementar();
    if (!s.retNcm.trimmed().isEmpty())
        edt_Desc_NCM->setText(p.descNcm);
    encheProdutosAlt(Grid_Fornec, p.fornecedores);
    // A blank answer keeps the maker's number that mostraProduto may already have written from the
    // product itself.
    if (!s.retFabricante.trimmed().isEmpty())
    {
        edt_CnpjFab->setText(p.cnpjFab);
        edt_RazaoFab->setText(p.razaoFab);
    }
    if (!s.retCategorias.trimmed().isEmpty())
        edt_DescCategoria->setText(p.descCategoria);
    if (!p.perfil.isEmpty())
        mostraPerfil(p.perfil);
    encheProdutosAlt(Grid_Vinculos, p.familia);
    encheProdutosAlt(Grid_Ean, p.eans);
    // Starts the copy field with the first column of the last bar code; a click on a grid row
    // replaces it through CopiaEan.
    if (!p.eans.isEmpty())
        edtEanCopia->setText(p.eans.last().value(0));
    mostraLojas(p);

    TFuncGerais::LimpaGrid(*Grid_Kit, 7);
    const int tipo = Cb_TipoProduto->currentIndex();
    HabilitaCompostos(tipo == catalog::codigos::TipoComposto);
    if (tipo == catalog::codigos::TipoKit)
        HabilitaKIT(true);
    if (tipo == catalog::codigos::TipoKit || tipo == catalog::codigos::TipoComposto)
    {
        // Kits and composites share the grid filled here; for other types it stays cleared.
        TFuncGerais::RecalculaComposto(Grid_Kit, p.composto);
        RecalcComp();
    }

    edt_DescExport->setText(leitura::campoBarra(s.retecommerce, 3).trimmed());
    MemoDesc->setPlainText(leitura::campoBarra(s.retecommerce, 5).trimmed());
    edtDepSec->setText(leitura::campoBarra(s.retecommerce, 7).trimmed());
    edtDescDep->setText(leitura::campoBarra(s.retecommerce, 9).trimmed());
}

// Positions count from 1 and follow the order of the product answer, so a shift in that answer
// moves the fields after it. Positions 22, 39, 59 and 77 are not read here.
void TProdutosAltBase::mostraProduto(const leitura::Produto &p)
{
    const auto pos = [&p](int n) { return p.campo(n); };
    const auto quantia = [&pos](int n) { return leitura::quantia(pos(n)); };
    const auto indice = [&pos](int n) { return leitura::indice(pos(n)); };
    const auto marcado = [&pos](int n) { return leitura::marcado(pos(n)); };
    lbl_Id->setText(pos(1));
    lbl_descricao->setText(pos(2));
    edt_DescProd->setText(pos(2));
    pid_nomeproduto = pos(3);
    pid_marca = pos(4);
    // The single store pads the unit code with zeros to seven places before AtualizaCombos2 looks
    // it up in the list.
    pid_unidade = m_umaLoja ? TFuncGerais::completaZerosEsquerda(pos(5), 7) : pos(5);
    pfamilia = pos(6);
    pgrupo_familia = pos(7);
    AtualizaCombos2();
    P_Marca = Cb_Marca->currentIndex();
    P_IdentProd = Cb_IdentProd->currentIndex();
    P_IdentUnidade = Cb_IdentUnidade->currentIndex();

    Ck_ImpGondola->setChecked(marcado(8));
    Ck_ControlaEstoque->setChecked(marcado(9));
    Ck_Sazonal->setChecked(marcado(10));
    Ck_Sazonal->setVisible(true);
    Ck_Sazonal->setEnabled(true);
    edt_IniSazo->setEnabled(true);
    edt_FimSazo->setEnabled(true);
    edt_IniSazo->setText(leitura::dataLonga(pos(11)));
    edt_FimSazo->setText(leitura::dataLonga(pos(12)));
    edt_IniPromo->setEnabled(false);
    edt_FimPromo->setEnabled(false);
    edt_PrecoPromo->setEnabled(m_umaLoja);
    edt_Categoria->setText(pos(13));
    // The length picks the mask: 14 characters for CNPJ, 11 for CPF. Any other length leaves the
    // field untouched.
    if (pos(14).size() == 14)
        edt_CnpjFab->setText(TFuncGerais::mascaraCNPJ(pos(14)));
    else if (pos(14).size() == 11)
        edt_CnpjFab->setText(TFuncGerais::mascaraCPF(pos(14)));
    edt_IniPromo->setText(leitura::dataLonga(pos(15)));
    edt_FimPromo->setText(leitura::dataLonga(pos(16)));
    if (m_umaLoja)
    {
        edtUltFiscal->setText(leitura::data(pos(16)));
        // This window shows the number of volumes here: at least one.
        edt_PrecoPromo->setText(TFuncGerais::So_NumerosT(pos(17)).toLongLong() < 1 ? QStringLiteral("1")
                                                                                    : quantia(17));
    }
    else
        edt_PrecoPromo->setText(quantia(17));
    edt_PrecoPadrao->setText(quantia(18));
    edt_VendaAtual->setText(quantia(18));
    posicionaProdutosAltBase(Cb_TipoProduto, indice(19));
    posicionaProdutosAltBase(Cb_IntFra, indice(20));
    posicionaProdutosAltBase(Cb_ConfPeso, indice(21));
    edt_Validade->setText(pos(23));
    Ck_Controlado->setChecked(marcado(24));
    edt_RegMS->setText(pos(25));
    Ck_SolicitaVendedor->setChecked(marcado(26));
    posicionaProdutosAltBase(Cb_TipComissao, indice(27));
    edt_Comissao->setText(quantia(28));
    Rd_Multiplicacao->setItemIndex(indice(29));
    posicionaProdutosAltBase(Cb_PermiteDesconto, indice(30));
    edt_QtdMinima->setText(pos(31));
    edt_DiasReposicao->setText(pos(32));
    edt_Mensagem->setText(pos(33));
    Rd_OrigemProduto->setItemIndex(indice(34));
    posicionaProdutosAltBase(cmb_ClassMerc, indice(35));
    edt_NCM->setText(pos(36));
    edt_Cest->setText(pos(37));
    // Short codes are replaced by one space, not by an empty string: "0" and "1234" both become "
    // ". Code that tests for an empty field has to trim it first.
    if (edt_Cest->text() == u"0" || edt_Cest->text().trimmed().size() < 5)
        edt_Cest->setText(QStringLiteral(" "));
    posicionaProdutosAltBase(cmb_Origem, indice(38));
    edt_Beneficio->setText(pos(40));
    edt_Cfop->setText(pos(41));
    edt_IcmFora->setText(quantia(42));
    posicionaProdutosAltBase(Cb_ModBc, indice(43));
    posicionaProdutosAltBase(Cb_ModBcSt, indice(44));
    edt_Icms10->setText(quantia(45));
    edt_RedBc10->setText(quantia(46));
    edt_IcmsSt->setText(quantia(47));
    edt_RedBcSt->setText(quantia(48));
    edt_Mva->setText(quantia(49));
    edt_MvaFora->setText(quantia(50));
    edt_IPI->setText(quantia(51));
    edt_Fecp->setText(quantia(52));
    Ck_eCommerce->setChecked(marcado(53));
    Rd_TipoEstoque->setItemIndex(indice(54));
    Rd_TipoCarga->setItemIndex(indice(55));
    edt_IniPromoEcommerce->setText(leitura::dataLonga(pos(56)));
    edt_FimPromoEcommerce->setText(leitura::dataLonga(pos(57)));
    edt_VendaEcommerce->setText(quantia(58));
    edt_Gondola->setText(pos(60));
    posicionaProdutosAltBase(cmb_CstPisCof, indice(61));
    posicionaProdutosAltBase(Cmb_CstIpi, indice(62));
    edt_NatRec->setText(pos(63));
    edt_Cst_30_90->setText(pos(64));
    // MatchFixedString ignores case, and a unit that is not found gives -1, which clears the
    // selection.
    cb_Unidade->setCurrentIndex(cb_Unidade->findText(pos(65), Qt::MatchFixedString));
    edt_Fator->setText(quantia(66));
    edtPesoBruto->setText(quantia(67));
    edtAltura->setText(quantia(68));
    edtLargura->setText(quantia(69));
    edtComprimento->setText(quantia(70));
    // The text as read is kept next to the formatted one shown in the field.
    pqtd_unidade = pos(71);
    edt_QtdUnidade->setText(quantia(71));
    edt_Peso_Liq->setText(quantia(72));
    posicionaProdutosAltBase(Cb_GanhoPerda, indice(73));
    edt_GanhoPerda->setText(quantia(74));
    TimePicker1->setTime(leitura::hora(pos(75)));
    edt_Markup->setText(pos(76));
    edtIdCbs->setText(pos(78));
    const leitura::Situacao s = p.situacao();
    lblAtivo->setText(s.texto);
    QPalette pal = lblAtivo->palette();
    pal.setColor(QPalette::WindowText, s.cor);
    lblAtivo->setPalette(pal);
}

// Runs after mostraProduto, so the Fecp rate of the profile replaces the one read from the
// product. A list that is too short yields empty strings, because value() tolerates a missing
// index.
void TProdutosAltBase::mostraPerfil(const QStringList &perfil)
{
    const auto f = [&perfil](int n) { return perfil.value(n - 1).trimmed(); };
    edt_IdPerfil->setText(f(1));
    cmb_PerfilFiscal->setCurrentIndex(indicePerfil(cmb_PerfilFiscal, edt_IdPerfil->text()));
    edt_ICMS->setText(leitura::quantia(f(3)));
    edt_CstVarejo->setText(f(4));
    edt_RedBc->setText(leitura::quantia(f(5)));
    edt_Fecp->setText(leitura::quantia(f(6)));
    edt_Exporta->setText(f(7));
    Ck_Credito->setChecked(f(7) == u"1");
}

// Rebuilds the complement by finding a unit's short name in the description and keeping what
// follows it. With the entry "7-UN-Unidade" and "ARROZ TIPO UN BRANCO", " UN " is found at 10 and
// the text from 14 on, "BRANCO", is shown. Without a match the field is left alone.
void TProdutosAltBase::descricaoComplementar()
{
    if (Cb_IdentProd->currentIndex() < 0 || Cb_Marca->currentIndex() < 0 || Cb_IdentUnidade->currentIndex() < 0)
        return;
    QString resto = edt_DescProd->text().trimmed();
    for (int i = 0; i < Cb_IdentUnidade->count(); ++i)
    {
        const QString item = Cb_IdentUnidade->itemText(i);
        const qsizetype primeiro = item.indexOf(u'-');
        const qsizetype segundo = primeiro < 0 ? -1 : item.indexOf(u'-', primeiro + 1);
        if (segundo < 0)
            continue;
        // The spaces on both sides stop "UN" from matching inside a word. They also mean that a
        // unit ending the trimmed description does not match.
        const QString sigla = u' ' + item.mid(primeiro + 1, segundo - primeiro - 1) + u' ';
        const qsizetype achou = resto.indexOf(sigla);
        if (achou < 0)
            continue;
        // The loop continues on the shortened text, so a later unit in the list can cut it again.
        resto = resto.mid(achou + sigla.size());
        edt_DescComplementar->setText(resto);
    }
}

// A database error returns false. A product without a picture, or with bytes that cannot be
// decoded, gets the default file, and false follows only if that file cannot be loaded either.
bool TProdutosAltBase::mostraImagem(qint64 id)
{
    std::optional<QByteArray> jpeg;
    const janelas::Falha falhaImagem{.local = QStringLiteral("Erro Select frm_Produtos, Imagem"),
                                     .texto = erroImagem(),
                                     .titulo = QStringLiteral("Acesso ao Banco de Dados"),
                                     .depois = [this] { meios().banco.Desconecta(); }};
    if (!janelas::passoBanco(this, falhaImagem,
                             [&] { jpeg = catalog::ProdutosSql(meios().banco.conexao()).leImagem(id); }))
        return false;
    QPixmap pix;
    if (jpeg && pix.loadFromData(*jpeg))
        origemImagem = QStringLiteral("banco");
    else
    {
        const QString arquivo = catalog::alteracao::arquivoSemImagem();
        if (arquivo.isEmpty() || !pix.load(arquivo))
        {
            Mensagem(erroImagem(), falhaImagem.titulo);
            meios().banco.Desconecta();
            return false;
        }
        origemImagem = SemImagemProdutosAlt;
    }
    Img_Produto01->setPixmap(pix);
    Img_Produto02->setPixmap(pix);
    return true;
}
