/*
 * Opens one product in one store and fills the window from the database. abre takes the row's
 * before-image, creates the window and hands it the product and the opener's texts; FormShow fills
 * the labels, reads the store and starts Timer1, whose tick runs Transf_Le. Transf_Le loads the
 * row into the boxes, works out markups and margins, then goes through leCompra to leImpostos. The
 * order matters: chave() reads the labels, leCompra reads boxes filled just before it, and taxes
 * found for the product overwrite those taken from the profile text. Sales-average and ABC actions
 * are forwarded to RecalculoVendas.
 */
#include "catalog/lojas/frm_ProdLojas.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/lojas/ProdLojasTextos.h"
#include "catalog/lojas/RecalculoVendas.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

// The product in one store: opening, reading and showing. Its pages are built in frm_ProdLojas_Tela.cpp, saved in
// frm_ProdLojas_Gravacao.cpp.

using catalog::ProdLojasSql;

namespace
{
const QString FormatoQuatro = QStringLiteral("###,###,##0.0000");

// Index = the value of Produtos.cst_piscofins.
const QStringList &CstPisCofinsProdLojas = catalog::codigos::CstPisCofinsDescricao;

// The number the digits of a text form; 0 without digits.
int digitosComoIndice(const QString &texto)
{
    // toInt also fails when the digits overflow an int, so an overlong code gives 0 just as an
    // empty one does.
    bool ok = false;
    const int n = TFormBase::So_Numeros(texto).toInt(&ok);
    return ok ? n : 0;
}

QString siglaCstPisCofins(const QString &indice)
{
    // value() returns an empty string for an index beyond the list, so an unknown code shows
    // nothing instead of failing. Text without digits becomes index 0 and shows the first entry's
    // two characters.
    return CstPisCofinsProdLojas.value(digitosComoIndice(indice)).left(2);
}

// A stored number as the boxes show it: decimal comma, no trailing zeros; empty stays empty.
QString numeroProdLojas(const QString &texto)
{
    // Blank is tested before converting so that a column without a value does not appear as a
    // number.
    if (texto.trimmed().isEmpty())
        return {};
    return catalog::leitura::curtoDoBanco(texto);
}

QString dataCurta(const QString &yymmdd)
{
    // A stored zero date still comes out as text here; Transf_Le compares most of its date boxes
    // with that text afterwards and empties the ones that match.
    return br::formatDate(TFuncGerais::Car_Dat(yymmdd));
}

QString percentual(Money v)
{
    return catalog::leitura::curto(v) + QStringLiteral(" %");
}

Money corta(Money v)
{
    // Raw values are ten-thousandths, so integer division by 100 drops the last two decimals
    // toward zero: 12.3456 is raw 123456, becomes 123400 and reads 12.34; -12.3456 becomes -12.34.
    return Money::fromRaw(v.raw() / 100 * 100);
}

} // namespace

namespace catalog
{
Money markupCortado(Money venda, Money custo)
{
    // Sale 15 over cost 9 gives 66.6667 after rounding and 66.66 after the cut. Rounding first
    // matters near a whole cent: 66.99996 becomes 67.0000 and stays 67.00, where a direct cut
    // would give 66.99.
    return corta(leitura::markup(venda, custo));
}

Money margemCortada(Money venda, Money custo)
{
    // Sale 9 and cost 6 give 33.3333, cut to 33.33. A cost above the sale gives a negative margin,
    // which the cut moves toward zero.
    return corta(leitura::margem(venda, custo));
}

Money custoComOperacional(Money custo, Money percentual)
{
    // custo * percentual / 100 in ten-thousandths, rounded once, ties to even
    const __int128 num = __int128(custo.raw()) * percentual.raw();
    // Both factors carry the scale, so dividing by 100 * Scale removes one scale and the percent
    // together: cost 10.00 (raw 100000) at 5 % (raw 50000) is 5000000000 / 1000000 = 5000, or
    // 0.50, giving 10.50. The product can exceed 64 bits, hence __int128.
    const __int128 den = __int128(100) * Money::Scale;
    __int128 q = num / den;
    const __int128 r = num % den;
    // The remainder has the sign of num, so its magnitude is doubled and compared with den to find
    // the half without fractions. Raw cost 5 at 10 % is exactly 0.5 and stays at the even 0; raw
    // cost 15 is 1.5 and goes to 2. The step follows the sign of num because q was truncated
    // toward zero.
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > den || (dobro == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return custo + Money::fromRaw(int64_t(q));
}
} // namespace catalog

TfrmProdLojas::TfrmProdLojas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m) : TFormBase(parent, m), m_faces(m)
{
    // The widgets must exist before the next steps: RecalculoVendas receives their pointers and
    // conecta attaches handlers to them. The two lambdas read the product id and store code when
    // called, because abre sets codProduto only after construction.
    setupUi();
    m_recalculo = std::make_unique<catalog::RecalculoVendas>(
        this,
        catalog::RecalculoVendas::Controles{btc_VendaMedia, edt_IniAbc, edt_FimAbc, edt_VendaMedia, btc_Abc, edt_AbcIni,
                                            edt_AbcFim, edt_Abc, lblEspera, edt_Ideal},
        [this] { return codProduto; }, [this] { return lbl_Loja->text().left(2); });
    FormCreate();
    conecta();
}

// Defined here rather than in the header, where RecalculoVendas is only forward-declared and
// unique_ptr could not delete it.
TfrmProdLojas::~TfrmProdLojas() = default;

TfrmProdLojas *TfrmProdLojas::abre(qint64 produto, const ProdutoNaLoja &dados, QWidget *dono,
                                   const janelas::Com<janelas::Alteracoes> &m)
{
    // An open window is returned untouched: neither produto nor dados is applied to it, so the
    // caller may get a window showing another product.
    if (auto *aberta = forms::trazAberta<TfrmProdLojas>())
        return aberta;
    // The before-image is read under the product and store being opened, before the window exists,
    // then moved into it for btnSalvarClick to compare against.
    AntesAlteracao antes;
    catalog::antesProdExt(m.alteracoes, catalog::chaveProdExt(produto, dados.loja), antes);
    auto *w = new TfrmProdLojas(dono, m);
    w->m_antes = std::move(antes);
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window);
    // Closing destroys the window, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // These must be set before show(), since FormShow copies aberto into the labels and the later
    // reads use codProduto.
    w->codProduto = produto;
    w->aberto = dados;
    w->show();
    return w;
}

void TfrmProdLojas::conecta()
{
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmProdLojas::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmProdLojas::btnDesfazClick);
    connect(btc_VendaMedia, &QPushButton::clicked, this, &TfrmProdLojas::btc_VendaMediaClick);
    connect(btc_Abc, &QPushButton::clicked, this, &TfrmProdLojas::btc_AbcClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmProdLojas::Timer1Timer);
    for (QLineEdit *e : {edt_Minimo, edt_Ideal, edt_quebra, edt_CompGond, edt_AltGond, edt_LargGond, edt_CompPrat,
                         edt_AltPrat, edt_LargPrat, edt_PalePeso, edt_TempMax, edt_TempMin})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni})
        OnKeyPress(e, &TfrmProdLojas::Data2);
    OnKeyPress(edt_AbcFim, &TfrmProdLojas::Data3);
    // Leaving a period box only restores its colour: a typed date is read on Enter.
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni, edt_AbcFim})
        OnExit(e, &TFormBase::ChangeExit);
}

QString TfrmProdLojas::chave() const
{
    // The key comes from the labels, not from codProduto, so it is valid only once FormShow has
    // filled them.
    return catalog::chaveProdExt(lbl_Id->text().toLongLong(), lbl_Loja->text());
}

void TfrmProdLojas::closeEvent(QCloseEvent *event)
{
    // Runs before the base class handles the event, so the timer is stopped and the shared query
    // released however the window is closed.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmProdLojas::esperaVisivel(bool mostra)
{
    lblEspera->setVisible(mostra);
}

void TfrmProdLojas::falhaLeitura()
{
    janelas::avisaSemConexao(this);
}

bool TfrmProdLojas::conectaBanco()
{
    return janelas::conecta(this);
}

void TfrmProdLojas::FormShow()
{
    esperaVisivel(true);
    // The labels come first because chave() and leCompra take the product id and the store from
    // them.
    lbl_Id->setText(aberto.id);
    lbl_descricao->setText(aberto.descricao);
    lbl_Loja->setText(aberto.loja);

    std::optional<catalog::LojaRegime> loja;
    // Shared fallback for a store that could not be read: regime gets a defined value and the
    // waiting label goes away. Both failure paths leave before Timer1 starts, so the product row
    // is not loaded either.
    const auto semLoja = [this]
    {
        regime = QStringLiteral("0");
        esperaVisivel(false);
    };
    if (!conectaBanco())
    {
        falhaLeitura();
        semLoja();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(semLoja),
                             [&] { loja = ProdLojasSql(meios().banco.conexao()).loja(aberto.loja.left(2).toInt()); }))
        return;
    esperaVisivel(false);
    // Unlike a failed read, a store that does not exist only brings a message; the window carries
    // on with regime "0", leaves Public_UF as it was and still loads the row.
    if (!loja)
    {
        Mensagem(QStringLiteral("Loja Não Encontrada"), QStringLiteral("Erro Lendo Tabela"));
        regime = QStringLiteral("0");
    }
    else
    {
        regime = loja->regime;
        Public_UF = loja->uf;
    }

    PageControl1->setCurrentIndex(0);
    edt_PerfFiscal->setText(aberto.perfil);
    // The row is loaded from the timer's tick, so this method can finish before the longer read
    // begins.
    Timer1->start();
    edt_Minimo->setFocus();
    // Without access the pending load is cancelled and the close is queued, so that it happens
    // after this method has returned rather than in the middle of showing the window.
    if (!meios().acessos.AcessoPerfil(objectName(), prodlojas::CaptionProdLojas))
    {
        Timer1->stop();
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfrmProdLojas::Timer1Timer()
{
    // Stopped first so the load runs once per start instead of repeating at each interval.
    Timer1->stop();
    esperaVisivel(true);
    Transf_Le();
    esperaVisivel(false);
}

void TfrmProdLojas::Transf_Le()
{
    const QString key = chave();
    std::optional<QHash<QString, QString>> linha;
    if (!conectaBanco())
    {
        falhaLeitura();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linha = ProdLojasSql(meios().banco.conexao()).registro(key); }))
        return;
    // No row yet for this store: the boxes keep what they had, and saving will insert one.
    if (!linha)
        return;
    // Because r is const, operator[] returns an empty string for a missing column and adds nothing
    // to the hash.
    const QHash<QString, QString> &r = *linha;
    // Opened without the opener's before-image of this row (by class name, or after another product's window):
    // take it now, so that an alteration is logged against this row's values.
    if (m_antes.vazio() || m_antes.codigo != key)
        catalog::antesProdExt(m_faces.alteracoes, key, m_antes);

    // box, column, whether it holds a number (shown with a decimal comma, without trailing zeros)
    const struct
    {
        QLineEdit *box;
        const char *coluna;
        bool numerico;
    } caixas[] = {{edt_Minimo, "minimo", true},
                  {edt_Ideal, "ideal", true},
                  {edt_VendaMedia, "media_dia", true},
                  {edt_Venda, "venda", true},
                  {edt_CustUnit, "custunit", true},
                  {edt_CustMed, "custmed", true},
                  {edt_CustImpo, "custimpo", true},
                  {edt_Qtest, "qtest", true},
                  {edt_Cgcu, "cgcu", false},
                  {edt_Notau, "notau", false},
                  {edt_Abc, "abc", false},
                  {edt_quebra, "quebra_estimada", true},
                  {edt_DescGondola, "desc_gondola", false},
                  {edt_CompGond, "comp_gond", true},
                  {edt_AltGond, "alt_gond", true},
                  {edt_LargGond, "larg_gond", true},
                  {edt_AndGond, "and_gond", false},
                  {edt_QtdGond, "qtd_gond", false},
                  {edt_QtdMinGond, "qtd_min", false},
                  {edt_CompPrat, "comp_prat", true},
                  {edt_AltPrat, "alt_prat", true},
                  {edt_LargPrat, "larg_prat", true},
                  {edt_PaleBase, "pale_base", false},
                  {edt_PaleAlt, "pale_alt", false},
                  {edt_PaleTotal, "pale_total", false},
                  {edt_PalePeso, "pale_peso", true},
                  {edt_TempMax, "temp_max", true},
                  {edt_TempMin, "temp_min", true},
                  {edt_Vida, "vida", false},
                  {edt_EmpilhaMax, "empilha_max", false},
                  {edt_Rua, "rua", false},
                  {edt_Predio, "predio", false},
                  {edt_Nivel, "nivel", false}};
    for (const auto &c : caixas)
    {
        const QString v = r[QString::fromLatin1(c.coluna)];
        c.box->setText(c.numerico ? numeroProdLojas(v) : v);
    }
    // Taken after the loop, so it holds the average exactly as the box displays it.
    pMediaAnterior = edt_VendaMedia->text();
    edt_AltData->setText(dataCurta(r[QStringLiteral("alt_data")]));
    edt_AltCusto->setText(dataCurta(r[QStringLiteral("alt_custo")]));
    edt_DatCad->setText(dataCurta(r[QStringLiteral("dat_cad")]));
    edt_DatPreco->setText(dataCurta(r[QStringLiteral("dat_preco")]));
    edt_UltVenda->setText(dataCurta(r[QStringLiteral("ult_venda")]));
    edt_UltCompra->setText(dataCurta(r[QStringLiteral("ult_compra")]));
    const std::pair<QLineEdit *, const char *> periodos[] = {
        {edt_IniAbc, "ini_med"}, {edt_FimAbc, "fim_med"}, {edt_AbcIni, "ini_abc"}, {edt_AbcFim, "fim_abc"}};
    for (const auto &[box, coluna] : periodos)
    {
        const QString v = r[QString::fromLatin1(coluna)];
        // Stored dates have six characters. Anything shorter, such as the single space
        // valorPeriodo saves for an empty period, leaves the box alone.
        if (v.size() > 5)
            box->setText(dataCurta(v));
    }
    // Only an exact "0" clears these boxes; an empty or missing value ticks them.
    ck_Compra->setChecked(r[QStringLiteral("compraloja")] != u"0");
    ck_Vende->setChecked(r[QStringLiteral("vendeloja")] != u"0");
    ck_Perecivel->setChecked(r[QStringLiteral("perecivel")] != u"0");
    ck_Fragil->setChecked(r[QStringLiteral("fragil")] != u"0");
    rg_Localizacao->setItemIndex(digitosComoIndice(r[QStringLiteral("localizacao")]));
    rg_Lado->setItemIndex(digitosComoIndice(r[QStringLiteral("lado")]));
    pflag_alt = r[QStringLiteral("flag_alt")];
    phora_custo = r[QStringLiteral("hora_custo")];
    pusu_custo = r[QStringLiteral("usu_custo")];
    pfl_inv = r[QStringLiteral("fl_inv")];
    pqtd_inv = r[QStringLiteral("qtd_inv")];
    m_serieu = r[QStringLiteral("serieu")];
    edt_CustFisc->clear();

    // Parsed from the stored text, not from the boxes, which already use a decimal comma. An
    // unreadable value counts as zero, which makes its markup and margin 0.
    const Money venda = Money::fromString(r[QStringLiteral("venda")]).value_or(Money());
    const Money custUnit = Money::fromString(r[QStringLiteral("custunit")]).value_or(Money());
    const Money custImpo = Money::fromString(r[QStringLiteral("custimpo")]).value_or(Money());
    mostraMargens(venda, custUnit, custImpo);
    // The profile's taxes go in first as a fallback; leImpostos, reached through leCompra,
    // replaces them when the product has its own.
    mostraImpostosPerfil();

    const QString zero = br::formatDate(TFuncGerais::DataZero());
    for (QLineEdit *e : {edt_AbcIni, edt_AbcFim, edt_IniAbc, edt_FimAbc, edt_AltData, edt_AltCusto, edt_DatPreco,
                         edt_UltVenda, edt_UltCompra})
        if (e->text() == zero)
            e->clear();

    // Must follow the box loop, because leCompra reads the supplier and the note number from
    // edt_Cgcu and edt_Notau.
    leCompra(m_serieu);
}

void TfrmProdLojas::mostraMargens(Money venda, Money custUnit, Money custImpo)
{
    // The operating percentage is added to custImpo, not to custUnit, and the result serves as a
    // third cost beside those two.
    const Money oper = catalog::custoComOperacional(custImpo, aberto.custoOperacional);
    edt_CustOper->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), aberto.custoOperacional) +
                          QStringLiteral(" %"));
    edt_CustImpOper->setText(br::formatFloat(FormatoQuatro, oper));
    edt_MarkupOper->setText(percentual(catalog::markupCortado(venda, oper)));
    edt_MargemOper->setText(percentual(catalog::margemCortada(venda, oper)));
    edt_MarkupUnit->setText(percentual(catalog::markupCortado(venda, custUnit)));
    edt_MargemUnit->setText(percentual(catalog::margemCortada(venda, custUnit)));
    edt_MarkupImpo->setText(percentual(catalog::markupCortado(venda, custImpo)));
    edt_MargemImpo->setText(percentual(catalog::margemCortada(venda, custImpo)));
}

void TfrmProdLojas::mostraImpostosPerfil()
{
    // The numbers are field positions in the "|"-separated profile text, so a change in that
    // layout must be followed here.
    edt_IcmsProd->setText(TFuncGerais::Le_Campo(3, aberto.perfil));
    edt_CstIcmsProd->setText(TFuncGerais::Le_Campo(4, aberto.perfil));
    edt_RedBcProd->setText(TFuncGerais::Le_Campo(5, aberto.perfil));
    edt_FecpProd->setText(TFuncGerais::Le_Campo(6, aberto.perfil));
    ck_CredIcms->setChecked(TFuncGerais::Le_Campo(7, aberto.perfil) == u"1");
    edt_CstPisCofProd->setText(siglaCstPisCofins(TFuncGerais::Le_Campo(10, aberto.perfil)));
}

void TfrmProdLojas::leCompra(const QString &serieu)
{
    // Kept as stored, before the box may be given its mask below, because the supplier lookup and
    // the note key use this form.
    const QString cgcu = edt_Cgcu->text();
    const QString loja = lbl_Loja->text().left(2);
    QString tipoId = QStringLiteral("0");
    std::optional<catalog::ItemCompra> item;
    const bool leu = janelas::passoBanco(
        this, janelas::semLeitura(),
        [&]
        {
            ProdLojasSql sql(meios().banco.conexao());
            if (const auto f = sql.fornecedor(cgcu))
            {
                edt_Fornecedor->setText(f->razaoSocial);
                tipoId = f->tipoId;
            }
            // Without a supplier the prefix would match any note of the product in the store.
            if (!cgcu.trimmed().isEmpty())
                item = sql.itemCompra(fornecedores::emissorNota(cgcu) + edt_Notau->text() + serieu, codProduto, loja);
        });
    // A failed step ends here, so the profile's taxes stay on screen.
    if (!leu)
        return;
    if (item)
    {
        edt_BaseIcmsNf->setText(numeroProdLojas(item->vbc));
        edt_RedBcNf->setText(numeroProdLojas(item->redbc));
        edt_PIcmsNf->setText(numeroProdLojas(item->picms));
        edt_VIcmsNf->setText(numeroProdLojas(item->vicms));
        edt_FecpNf->setText(numeroProdLojas(item->fecpicms));
        edt_OrigemNf->setText(item->origem);
        edt_CstNf->setText(item->cst);
        edt_CfopNf->setText(item->cfop);
    }
    else
    {
        for (QLineEdit *e :
             {edt_BaseIcmsNf, edt_RedBcNf, edt_PIcmsNf, edt_VIcmsNf, edt_FecpNf, edt_OrigemNf, edt_CstNf, edt_CfopNf})
            e->clear();
        // tipoId is still "0" when no supplier was found, so the number then gets the CNPJ mask.
        if (!cgcu.trimmed().isEmpty())
            edt_Cgcu->setText(tipoId == u"0" ? TFuncGerais::mascaraCNPJ(cgcu) : TFuncGerais::mascaraCPF(cgcu));
    }
    leImpostos();
}

bool TfrmProdLojas::leImpostos()
{
    std::optional<catalog::ImpostosProduto> imp;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { imp = ProdLojasSql(meios().banco.conexao()).impostos(codProduto); }))
        return false;
    // A product without a tax row is not an error: the profile's values remain and the result is
    // true. False means the database step failed.
    if (!imp)
        return true;
    ck_CredIcms->setChecked(imp->credIcms != u"0");
    edt_CstIcmsProd->setText(imp->cst);
    edt_CstPisCofProd->setText(siglaCstPisCofins(imp->cstPisCofins));
    edt_RedBcProd->setText(numeroProdLojas(imp->redbc));
    edt_IcmsProd->setText(numeroProdLojas(imp->icms));
    edt_FecpProd->setText(numeroProdLojas(imp->fecp));
    return true;
}

void TfrmProdLojas::btnDesfazClick()
{
    close();
}

void TfrmProdLojas::FormClose()
{
    // A load still pending must not run on a window that is closing.
    Timer1->stop();
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmProdLojas::btc_VendaMediaClick()
{
    m_recalculo->btc_VendaMediaClick();
}

void TfrmProdLojas::btc_AbcClick()
{
    m_recalculo->btc_AbcClick();
}

void TfrmProdLojas::Data2(QObject *Sender, QChar &Key)
{
    m_recalculo->Data2(Sender, Key);
}

void TfrmProdLojas::Data3(QObject *Sender, QChar &Key)
{
    m_recalculo->Data3(Sender, Key);
}
