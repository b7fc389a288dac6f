/*
 * Holds the behaviour shared by the windows that alter an existing product. The name, brand and
 * unit lists, the quantity and the complement feed pegaDescricaoProduto, which builds the
 * description and looks up its family; an edit to them clears public_GerouDescricao, and
 * btn_GeraDescricaoClick sets it again. Composite items are read for one store, put into the kit
 * grid and then summed. The tax profile and the fiscal query write through the same set of fields,
 * and the sub-record buttons work on this window's own grids through pointers.
 */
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
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/janelas/AbreConsulta.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

TProdutosAltBase::TProdutosAltBase(bool umaLoja, QWidget *parent, const janelas::Meios &m)
    : TFormBase(parent, m), m_umaLoja(umaLoja), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    conecta();
}

TProdutosAltBase::~TProdutosAltBase() = default;

void TProdutosAltBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// Gathers the keyboard and mouse reactions of several widgets. The grid click and Enter on a list
// end here by returning true; the other cases do their work and still let the event reach the
// widget.
bool TProdutosAltBase::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is watched, not the grid, because it is the one that receives the mouse and its
    // coordinates match the rows. Since the press is consumed, the grid's own handling of it does
    // not run.
    if (watched == Grid_Vinculos->viewport() && event->type() == QEvent::MouseButtonPress)
    {
        const auto *m = static_cast<QMouseEvent *>(event);
        const int linha = Grid_Vinculos->linhaEm(int(m->position().y()));
        Grid_VinculosMouseDown(int(m->position().x()), linha);
        return true;
    }
    if (event->type() == QEvent::KeyPress)
    {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (auto *c = qobject_cast<QComboBox *>(watched); c && enter)
        {
            IdentKeyEnter(c);
            return true;
        }
    }
    // On release the key has already changed the text. Any key counts, even an arrow, so the
    // description may be marked as out of date without a real change.
    if (event->type() == QEvent::KeyRelease && (watched == edt_DescComplementar || watched == edt_QtdUnidade))
        public_GerouDescricao = false;
    if (event->type() == QEvent::FocusOut && watched == edt_Validade)
        edt_Validade->setText(TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3));
    return TFormBase::eventFilter(watched, event);
}

void TProdutosAltBase::aguarde(bool mostra)
{
    img_Aguarde->setVisible(mostra);
    lbl_Aguarde->setVisible(mostra);
    // Lets the notice be painted before the caller goes on to work that blocks the window. User
    // input is held back so that a click can't start a second action in the middle of the first.
    if (mostra && isVisible())
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- switches

void TProdutosAltBase::Cb_IdentProdChange(QComboBox *lista)
{
    // Changing any of the three lists makes the generated description out of date. The chosen
    // index is also recorded, for IdentKeyEnter to put back.
    public_GerouDescricao = false;
    if (lista == Cb_IdentProd)
        P_IdentProd = lista->currentIndex();
    else if (lista == Cb_Marca)
        P_Marca = lista->currentIndex();
    else
        P_IdentUnidade = lista->currentIndex();
}

// Puts back the index recorded at the last change, so pressing Enter keeps the choice already
// made. A list that is neither the name's nor the brand's is taken as the unit's.
void TProdutosAltBase::IdentKeyEnter(QComboBox *lista)
{
    const int i = lista == Cb_IdentProd ? P_IdentProd : lista == Cb_Marca ? P_Marca : P_IdentUnidade;
    lista->setCurrentIndex(i);
}

void TProdutosAltBase::CbIntFra()
{
    trocaFracionado(Cb_IntFra, Cb_ConfPeso, edt_Validade);
}

void TProdutosAltBase::Ck_SazonalClick()
{
    trocaSazonal(Ck_Sazonal, edt_IniSazo, edt_FimSazo, btc_ConsCategoria);
}

void TProdutosAltBase::Grid_VinculosMouseDown(int x, int linha)
{
    // Row 0 is the heading. The band from 336 to 384 is in fixed pixels, so it must be adjusted if
    // the grid's columns are moved or resized.
    if (linha < 1 || linha >= Grid_Vinculos->RowCount() || x < 336 || x > 384)
        return;
    // A row without text in its first two columns has nothing to link and can't be marked.
    if (Grid_Vinculos->Cells(1, linha).trimmed().isEmpty() || Grid_Vinculos->Cells(0, linha).isEmpty())
        return;
    // Each press switches the mark: blank becomes "OK", and anything else becomes empty.
    Grid_Vinculos->setCells(2, linha,
                            Grid_Vinculos->Cells(2, linha).trimmed().isEmpty() ? QStringLiteral("OK") : QString());
}

void TProdutosAltBase::btnVeSecaoClick()
{
    escolheSecao(this, m_faces, edtDepSec, edtDescDep);
}

void TProdutosAltBase::btnDesfazClick()
{
    if (Confirma(t("Deseja Abandonar ?")))
        close();
}

// ---- composite and kit

void TProdutosAltBase::HabilitaCompostos(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblPesoTot2,
                                                       edt_PesoTot2, lblKg, lblKg2, lblCustoKg, lblCustoKGC,
                                                       lblCorrigidos, cb_Lojas, lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
    // Hidden whichever way the switch goes, although RecalcComp keeps filling edt_CustoT2.
    edt_CustoT2->hide();
    lblCusto2->hide();
}

void TProdutosAltBase::HabilitaKIT(bool lHabilita)
{
    // All of these are also in the list of HabilitaCompostos, so when both methods are called the
    // later one decides whether they show. The fields that belong to composites alone are left as
    // they were.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, cb_Lojas,
                                                       lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

// SomaComposto returns its sums packed in one text, field 1 the weight and field 2 the cost. They
// are shown first, then totaisComposto applies the gain or loss to give the cost per kilo and the
// corrected weight. It reads the grid as it stands, so new item values must be in place before the
// call.
void TProdutosAltBase::RecalcComp()
{
    const Money g = leitura::valor(edt_GanhoPerda->text());
    const int tipo = Cb_GanhoPerda->currentIndex();
    const QString soma = TFuncGerais::SomaComposto(Grid_Kit, g, tipo);
    edt_PesoTot->setText(TFuncGerais::Le_Campo(1, soma));
    edt_CustoT->setText(TFuncGerais::Le_Campo(2, soma));
    const Money c = leitura::valor(edt_CustoT->text());
    const Money p = leitura::valor(TFuncGerais::Le_Campo(1, soma));
    const catalog::visao::Totais tot = catalog::visao::totaisComposto(p, c, g, tipo);
    lblCustoKGC->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), tot.custoKg));
    edt_CustoT2->setText(leitura::curto(c));
    edt_PesoTot2->setText(leitura::curto(tot.pesoCorrigido));
}

void TProdutosAltBase::btn_RecalculaClick()
{
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha uma Loja para Calcular os Compostos"), QStringLiteral("Seleção de Loja"));
        return;
    }
    // The store's number is taken from the first two characters of the entry, so one that begins
    // with "03" gives 3. Entries in the list must keep that form.
    const int loja = TFuncGerais::So_NumerosT(cb_Lojas->currentText().left(2)).toInt();
    QString itens;
    const janelas::Falha falha{.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos_005"),
                               .texto = t("Erro de Conexão com Servidor/Internet na Consulta"),
                               .titulo = QString()};
    // When the read fails, the method leaves before touching the grid, so the items and totals on
    // screen stay as they were.
    if (!janelas::passoBanco(
            this, falha,
            [&]
            {
                // The namespace is needed: this class has a conecta of its own, which would be
                // called instead.
                janelas::conecta(this);
                itens = catalog::ProdutosSql(meios().banco.conexao()).leComposto(qint64(codigoProduto), loja);
            }))
        return;
    // The order matters, as RecalcComp sums what this call has just put in the grid.
    TFuncGerais::RecalculaComposto(Grid_Kit, itens);
    RecalcComp();
}
// ---- description and family

bool TProdutosAltBase::pegaDescricaoProduto()
{
    // A list with no entry chosen counts as empty, even if its edit line shows some text.
    const auto escolhido = [](const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
    const inclusao::Descricao d =
        inclusao::geraDescricao(escolhido(Cb_IdentProd), escolhido(Cb_Marca), escolhido(Cb_IdentUnidade),
                                edt_QtdUnidade->text(), edt_DescComplementar->text());
    // Nothing has been stored yet at this point, so a refusal leaves the codes, the family and the
    // description untouched.
    if (!d.ok())
    {
        Mensagem(d.mensagem, d.titulo);
        PageControl1->setCurrentIndex(0);
        // The order of this array is a contract with geraDescricao, whose foco is an index into
        // it: 0 is the button, 1 the name and 5 the quantity. The page is changed first because a
        // widget on a hidden page can't take the focus.
        QWidget *foco[] = {btn_GeraDescricao, Cb_IdentProd, Cb_Marca, Cb_IdentUnidade, edt_DescComplementar,
                           edt_QtdUnidade};
        foco[d.foco]->setFocus();
        return false;
    }
    pcId_IdentProd = d.codNome;
    pcId_IdentMarca = d.codMarca;
    pcId_IdentUnidade = d.codUnidade;
    edt_QtdUnidade->setText(d.quantidade);
    // The answer isn't tested: the description is set whether or not a family is found.
    BuscaFamilia(d.chave, t("Família"));
    edt_DescProd->setText(d.texto);
    // A shelf text of two or more characters is kept. A shorter one is replaced by the first 40
    // characters of the description.
    if (edt_Gondola->text().size() < 2)
        edt_Gondola->setText(d.texto.trimmed().left(40));
    return true;
}

void TProdutosAltBase::btn_GeraDescricaoClick()
{
    if (!pegaDescricaoProduto())
        return;
    public_GerouDescricao = true;
    edt_Gondola->setFocus();
}

bool TProdutosAltBase::BuscaFamilia(const QString &valor, const QString &lTipo)
{
    return fiscais->BuscaFamilia(valor, lTipo);
}

// ---- tax profile and fiscal integration

namespace
{
inclusao::CamposPerfil camposPerfil(TProdutosAltBase *w)
{
    // Both the chosen profile and the fiscal query take their fields from here, so a field removed
    // from this set is left alone by both.
    inclusao::CamposPerfil c = inclusao::CamposPerfil::completos(w);
    c.Cb_ModBc = nullptr; // the profile's base mode stays out of these windows
    return c;
}
} // namespace

void TProdutosAltBase::aplicaPerfilFiscal()
{
    inclusao::aplicaPerfilFiscal(camposPerfil(this));
}

void TProdutosAltBase::ImagemFiscalClick()
{
    // Cleared first, so a failed query or a declined question leaves it false. It becomes true in
    // aplicaIntegracao, once the answer has been applied.
    bPublic_AtualizacaoFiscal = false;
    inclusao::RespostaFiscal r;
    // The question is asked only after the query has succeeded, since the tests run from left to
    // right.
    if (!inclusao::consultaRevisao(this, m_faces, edtEanCopia->text(), false, r) || !Confirma(t("Atualiza Dados Fiscais ?")))
        return;
    aplicaIntegracao(r);
}

void TProdutosAltBase::aplicaIntegracao(const inclusao::RespostaFiscal &r)
{
    if (inclusao::aplicaRevisaoFiscal(*this, camposPerfil(this), r))
    {
        bPublic_AtualizacaoFiscal = true;
        edtUltFiscal->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    }
    cmb_PerfilFiscal->setFocus();
}

// ---- season dates and the picture

void TProdutosAltBase::edt_IniSazoKeyPress(QLineEdit *campo)
{
    // Day, month and year are cut by position, so day and month need two digits each: "0503"
    // becomes "05/03/", "050324" becomes "05/03/24" and "05032024" becomes "05/03/2024". With
    // fewer than four digits the field stays as typed.
    const QString d = TFuncGerais::So_NumerosT(campo->text());
    if (campo->text().trimmed().isEmpty() || d.size() < 4)
        return;
    const int dia = d.left(2).toInt(), mes = d.mid(2, 2).toInt();
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
    {
        Mensagem(t("Mês Inválido"), t("Entrada Sazonalidade"));
        campo->clear();
        return;
    }
    if (dia > dias[mes - 1])
    {
        Mensagem(t("Dia Inválido"), t("Entrada Sazonalidade"));
        campo->clear();
        return;
    }
    // A year typed in full stays in full.
    campo->setText(d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, d.size() >= 8 ? 4 : 2));
}

void TProdutosAltBase::btc_ImagemClick()
{
    const QString arquivo =
        ui::openFileName(t("Selecione a Imagem"), configuracao().dirExe, QStringLiteral("JPEG (*.jpg)"), this);
    if (arquivo.isEmpty())
        return;
    bool grande = false;
    // The path is kept only when the picture was read. An oversized file is told apart by grande,
    // and its message gives the limit in thousands of bytes, so 200000 shows as 200.
    if (leImagem(arquivo, limiteImagem(), Img_Produto01, Img_Produto02, bytesImagem, pNomeImagem, grande))
        caminhoImagem = arquivo;
    else if (grande)
        Mensagem(t("O tamanho máximo da imagem não deve ultrapassar %1 Kbytes.").arg(limiteImagem() / 1000),
                 t("Cadastro de produto."));
}

// ---- sub-records

void TProdutosAltBase::btc_IncluiEanClick()
{
    subRegistros().btc_IncluiEanClick();
}

void TProdutosAltBase::btc_IncFornecClick()
{
    subRegistros().btc_IncFornecClick();
}

void TProdutosAltBase::btc_KitClick()
{
    subRegistros().btc_KitClick();
}

// Built anew for each button press. It holds bare pointers to this window's widgets and functions
// that capture the window, so it must not outlive it. The id and description are passed as
// functions, and so are read when needed and not when this is built.
inclusao::SubRegistros TProdutosAltBase::subRegistros()
{
    inclusao::SubRegistros s;
    s.janela = this;
    s.meios = &m_faces;
    s.alteracao = true;
    s.Grid_Ean = Grid_Ean;
    s.Grid_Fornec = Grid_Fornec;
    s.Grid_Kit = Grid_Kit;
    s.edt_PrecoPadrao = edt_PrecoPadrao;
    s.Cb_TipoProduto = Cb_TipoProduto;
    s.Cb_GanhoPerda = Cb_GanhoPerda;
    s.edt_GanhoPerda = edt_GanhoPerda;
    s.id = [this] { return lbl_Id->text(); };
    s.descricao = [this] { return lbl_descricao->text(); };
    // Asking also has an effect: it brings Public_TemEcommerce into line with the check box.
    s.ecommerce = [this] {
        Public_TemEcommerce = Ck_eCommerce->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        return Ck_eCommerce->isChecked();
    };
    // Selects the first store and recalculates for it. With no stores the index is -1, and
    // btn_RecalculaClick then shows its message and stops.
    s.depoisKit = [this] {
        cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
        btn_RecalculaClick();
    };
    return s;
}

void TProdutosAltBase::btnCopiaEanClick()
{
    const QString ean = edtEanCopia->text().trimmed();
    // A code of two characters or fewer is treated as none, and the clipboard keeps what it had.
    if (ean.size() <= 2)
        return;
    QGuiApplication::clipboard()->setText(ean);
    Mensagem(QStringLiteral("Ean ") + ean + QStringLiteral(" Copiado"));
}
