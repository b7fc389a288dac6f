#include "catalog/alteracao/frm_ProdutosAltMono.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

namespace
{
const QString Dinheiro = QStringLiteral("###,###,##0.00");
const QString Custo = QStringLiteral("###,###,##0.000");

QLineEdit *limitadoProdutosAltMono(QWidget *dono, const char *nome, int tamanho)
{
    QLineEdit *e = campo(dono, nome);
    TFormBase::setMaxLength(e, tamanho);
    return e;
}

QLineEdit *figura(QWidget *dono, const char *nome)
{
    QLineEdit *e = campo(dono, nome);
    e->setEnabled(false);
    return e;
}

QString dinheiro(const QString &campo)
{
    return br::formatFloat(Dinheiro, leitura::valor(campo));
}

QString digitosProdutosAltMono(const QString &campo)
{
    return TFuncGerais::So_NumerosT(campo);
}

// A figure as the window shows it: points group thousands, the comma starts the decimals ("1.234" is 1234).
QVariant mostrado(const QLineEdit *e)
{
    QString t = e->text();
    t.remove(u'.');
    return QVariant::fromValue(leitura::valor(t));
}

QVariant inteiro(const QLineEdit *e)
{
    return QVariant(digitosProdutosAltMono(e->text()).left(9).toLongLong());
}

// A date of the store row: "yymmdd", or one blank when the field holds none.
QVariant dataLoja(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    const auto d = t.size() >= 6 ? catalog::alteracao::dataGravada(t) : std::nullopt;
    return d && !d->isEmpty() ? *d : QStringLiteral(" ");
}

const QStringList ColunasLoja = QStringLiteral(
    "minimo ideal media_dia custimpo custfisc alt_data usu_alt flag_alt alt_hora compraloja vendeloja abc "
    "quebra_estimada localizacao desc_gondola comp_gond alt_gond larg_gond and_gond qtd_gond qtd_min comp_prat "
    "alt_prat larg_prat pale_base pale_alt pale_total pale_peso temp_max temp_min vida empilha_max rua predio nivel "
    "perecivel fragil lado ini_med fim_med ini_abc fim_abc custmfisc custadm").split(u' ');
} // namespace

TfrmProdutosAltMono::TfrmProdutosAltMono(QWidget *parent, const janelas::Meios &m) : TProdutosAltBase(true, parent, m)
{
    setObjectName(QStringLiteral("frmProdutosAltMono"));
    setWindowTitle(titulo());
    montaFiguras();
    PageControl1->addTab(paginaDeposito(), QStringLiteral("Dados Depósito"));
    for (QLineEdit *e : {edt_IniPromo, edt_FimPromo, edt_AbcIni, edt_IniAbc, edt_FimAbc, edt_IniPromoEcommerce,
                         edt_FimPromoEcommerce})
        OnKeyPress(e, [this, e](QObject *, QChar &k) {
            if (k == QChar(13))
                Data2(this, e, true);
        });
}

TfrmProdutosAltMono::~TfrmProdutosAltMono() = default;

void TfrmProdutosAltMono::montaFiguras()
{
    QWidget *a = PageControl1->widget(0);
    edt_CustUnit = figura(a, "edt_CustUnit");
    edt_CustImpo = figura(a, "edt_CustImpo");
    edt_CustMed = figura(a, "edt_CustMed");
    edt_CustFisc = figura(a, "edt_CustFisc");
    edt_MarkUnit = figura(a, "edt_MarkUnit");
    edt_MargUnit = figura(a, "edt_MargUnit");
    edt_MarkImpo = figura(a, "edt_MarkImpo");
    edt_MargImp = figura(a, "edt_MargImp");
    edt_MarkMed = figura(a, "edt_MarkMed");
    edt_MargMed = figura(a, "edt_MargMed");
    edt_VendaMedia = figura(a, "edt_VendaMedia");
    edt_Abc = figura(a, "edt_Abc");
    edt_AbcIni = figura(a, "edt_AbcIni");
    edt_AbcFim = figura(a, "edt_AbcFim");
    edt_IniAbc = figura(a, "edt_IniAbc");
    edt_FimAbc = figura(a, "edt_FimAbc");
    edt_UltVenda = figura(a, "edt_UltVenda");
    edt_UltCompra = figura(a, "edt_UltCompra");
    edt_Qtest = figura(a, "edt_Qtest");
    edt_Qtest1 = figura(a, "edt_Qtest1");
    edt_Minimo = limitadoProdutosAltMono(a, "edt_Minimo", 8);
    btc_Abc = botao(a, "btc_Abc", "Recalcula ABC de Vendas ");
    btc_VendaMedia = botao(a, "btc_VendaMedia", "Recalc. Venda Média Diária");

    QGridLayout *g = m_baseExtra;
    const auto rot = [a](const char *texto) {
        QLabel *l = janelas::rotulo(QString::fromUtf8(texto), a);
        if (l->sizeHint().width() > 150)
            l->setMinimumWidth(1);
        return l;
    };
    g->addWidget(rot("MarKup %"), 0, 2);
    g->addWidget(rot("Margem %"), 0, 3);
    int l = 1;
    for (auto [r, c, mk, mg] : {std::tuple{"Custo Unitário", edt_CustUnit, edt_MarkUnit, edt_MargUnit},
                                std::tuple{"Custo c/Impostos", edt_CustImpo, edt_MarkImpo, edt_MargImp},
                                std::tuple{"Custo Médio", edt_CustMed, edt_MarkMed, edt_MargMed}})
    {
        g->addWidget(rot(r), l, 0);
        g->addWidget(c, l, 1);
        g->addWidget(mk, l, 2);
        g->addWidget(mg, l, 3);
        ++l;
    }
    g->addWidget(rot("Custo Fiscal"), l, 0);
    g->addWidget(edt_CustFisc, l, 1);
    int c = 4;
    for (auto [r, e] : {std::pair{"Venda Média Dia", edt_VendaMedia}, std::pair{"ABC de Pareto", edt_Abc},
                        std::pair{"Data Inicial Último ABC", edt_AbcIni}, std::pair{"Data Final Último ABC", edt_AbcFim},
                        std::pair{"Dt Inicial Últ. Venda Média", edt_IniAbc},
                        std::pair{"Dt Final Últ. Venda Média", edt_FimAbc}, std::pair{"Última Venda", edt_UltVenda},
                        std::pair{"Última Compra", edt_UltCompra}, std::pair{"Qt.Estoque Und", edt_Qtest},
                        std::pair{"Qt.Estoq", edt_Qtest1}, std::pair{"Qtd.Mínima Und", edt_Minimo}})
    {
        const int i = c - 4;
        g->addWidget(rot(r), (i % 4) * 1, 4 + (i / 4) * 2);
        g->addWidget(e, (i % 4) * 1, 5 + (i / 4) * 2);
        ++c;
    }
    g->addWidget(btc_Abc, 4, 6);
    g->addWidget(btc_VendaMedia, 4, 8);
}

QString TfrmProdutosAltMono::titulo() const
{
    return QStringLiteral(" Alteração Cadastro de Produtos - MonoLoja");
}

QString TfrmProdutosAltMono::erroListas() const
{
    return QStringLiteral("Erro de Conexão com Servidor/sel_Produtos_004");
}

QString TfrmProdutosAltMono::erroProduto() const
{
    return QStringLiteral("Erro de Conexão com Servidor/sel_Produtos_0022");
}

QString TfrmProdutosAltMono::produtoAusente() const
{
    return QStringLiteral("Não Consegui acessar o Banco de Produtos");
}

QString TfrmProdutosAltMono::erroImagem() const
{
    return QStringLiteral("Erro de Conexão c/ Servidor/Sel Image ") + pNomeImagem;
}

void TfrmProdutosAltMono::produtoFalhou()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmProdutosAltMono::depoisDeCarregar()
{
    // The store row's before-image, kept apart from the product's that the product grid takes.
    m_fotoLoja = {};
    if (lojaCarregada.isEmpty())
        return;
    // a failed read leaves no before-image: the store row's change is then not logged
    if (!catalog::antesProdExt(m_faces.alteracoes, chaveLoja(), m_fotoLoja))
        m_fotoLoja = {};
}

QString TfrmProdutosAltMono::chaveLoja() const
{
    return catalog::chaveProdExt(lbl_Id->text().trimmed().toLongLong(), lojaCarregada);
}

void TfrmProdutosAltMono::avisosDaGravacao()
{
    if (!Ck_eCommerce->isChecked() && edtDepSec->text().trimmed().size() > 2)
        Mensagem(QStringLiteral("Produto não Está Marcado para Exportação no eCommerce."));
}

void TfrmProdutosAltMono::gravou()
{
    Mensagem(QStringLiteral("Alterado com Sucesso"), QStringLiteral("Criação Produtos / Loja"));
}

void TfrmProdutosAltMono::produtoRecusado(const QString &)
{
    Mensagem(QStringLiteral("Não Foi Possível Gravar, Tente Novamente"));
}

QList<std::pair<QString, QVariant>> TfrmProdutosAltMono::valoresLoja() const
{
    const QVariant zero = QVariant::fromValue(Money());
    const QVariant valores[] = {
        mostrado(edt_Minimo),
        zero,
        mostrado(edt_VendaMedia),
        mostrado(edt_CustImpo),
        mostrado(edt_CustFisc),
        TFuncGerais::Dat_Car(relogio::hoje()),
        sessao().nomeUsuario,
        QStringLiteral("1"),
        relogio::hora().toString(QStringLiteral("HH:mm:ss")),
        1,
        1,
        edt_Abc->text(),
        zero,
        RadioGroup1->ItemIndex(),
        edt_DescGondola1->text(),
        mostrado(edt_CompGondola),
        mostrado(edt_AltGondola),
        mostrado(edt_LargGondola),
        inteiro(edt_AndarGondola),
        inteiro(edt_QtdGondola),
        inteiro(edt_QtdMinimaGondola),
        mostrado(edt_CompPrateleira),
        mostrado(edt_AlturaPrateleira),
        mostrado(edt_LarguraPrateleira),
        inteiro(edt_QtdBase),
        inteiro(edt_Altura),
        inteiro(edt_TotalPalet),
        mostrado(edt_PesoPalet),
        mostrado(edt_TempMaxima),
        mostrado(edt_TempMinima),
        inteiro(edt_VidaUtil),
        inteiro(edt_Empilhamento),
        edt_Rua->text(),
        edt_Predio->text(),
        inteiro(edt_Nivel),
        Ck_Perecivel->isChecked() ? 1 : 0,
        Ck_Fragil->isChecked() ? 1 : 0,
        Rd_Lado->ItemIndex(),
        dataLoja(edt_IniAbc),
        dataLoja(edt_FimAbc),
        dataLoja(edt_AbcIni),
        dataLoja(edt_AbcFim),
        mostrado(edt_CustFisc),
        zero,
    };
    Q_ASSERT(ColunasLoja.size() == int(std::size(valores)));
    QList<std::pair<QString, QVariant>> l;
    for (int i = 0; i < ColunasLoja.size(); ++i)
        l << std::pair{ColunasLoja[i], valores[i]};
    return l;
}

void TfrmProdutosAltMono::completaAlteracao(catalog::alteracao::Alteracao &a)
{
    // The number of volumes is at least one.
    if (digitosProdutosAltMono(edt_PrecoPromo->text()).toLongLong() < 1)
        edt_PrecoPromo->setText(QStringLiteral("1"));
    for (auto &[coluna, valor] : a.produto)
        if (coluna == u"venda_fidel")
            valor = QVariant::fromValue(leitura::valor(edt_PrecoPromo->text()));
    if (lojaCarregada.isEmpty())
        return;

    // The loaded store's row only: the other stores' rows of the product stay as they are.
    const QString chave = chaveLoja();
    const QString complemento = QStringLiteral(" Id Prod: ") + lbl_Id->text().trimmed() + u' ' +
                                lbl_descricao->text() + QStringLiteral(" Loja: ") + lojaCarregada;
    catalog::alteracao::PassoExtra p;
    p.grava = [chave, valores = valoresLoja()](db::DbConnection &conexao) {
        catalog::ProdLojasSql(conexao).gravaColunas(chave, valores);
    };
    p.falha = QStringLiteral("Erro de Gravação Lojas ");
    p.titulo = QStringLiteral("Erro Gravando Tabela ");
    p.local = QStringLiteral("Erro Gravação UpDate ProdLojas");
    p.registra = [chave, complemento, foto = m_fotoLoja](janelas::Alteracoes &alt)
    { return foto.vazio() ? ResultadoLog{} : catalog::registraProdExt(alt, foto, chave, complemento); };
    a.extras.push_back(std::move(p));
}

void TfrmProdutosAltMono::mostraLojas(const leitura::Produto &p)
{
    const auto pos = [&p](int n) { return n <= 11 ? p.loja.value(n - 1).trimmed() : p.loja.value(n - 1); };
    const int tipo = p.tipoProduto();
    // No store holding the product: no store row to write.
    lojaCarregada =
        p.loja.size() < 2 ? QString() : TFuncGerais::completaZerosEsquerda(digitosProdutosAltMono(pos(1)), 2);
    const Money venda = leitura::valor(pos(2));
    const auto margens = [venda](Money custo, QLineEdit *markup, QLineEdit *margem) {
        markup->setText(br::formatFloat(Dinheiro, leitura::markup(venda, custo)));
        margem->setText(br::formatFloat(Dinheiro, leitura::margem(venda, custo)));
    };
    if (tipo >= 0 && tipo <= 2)
    {
        edt_PrecoPadrao->setText(br::formatFloat(Dinheiro, venda));
        const Money custo = leitura::valor(pos(3));
        edt_CustUnit->setText(br::formatFloat(Custo, custo));
        margens(custo, edt_MarkUnit, edt_MargUnit);
    }
    edt_UltVenda->setText(leitura::dataLonga(pos(4)));
    edt_UltCompra->setText(leitura::dataLonga(pos(5)));
    edt_Abc->setText(pos(6));
    const Money estoque = leitura::valor(pos(7));
    edt_Qtest->setText(br::formatFloat(Custo, estoque));
    // Without a purchase factor there are no purchase units to show.
    const Money fator = leitura::valor(edt_Fator->text());
    edt_Qtest1->setText(fator.isZero() ? QString() : br::formatFloat(Custo, leitura::estoqueCompra(estoque, fator)));
    const Money impostos = leitura::valor(pos(8));
    edt_CustImpo->setText(br::formatFloat(Custo, impostos));
    margens(impostos, edt_MarkImpo, edt_MargImp);
    const Money medio = leitura::valor(pos(9));
    edt_CustMed->setText(br::formatFloat(Custo, medio));
    margens(medio, edt_MarkMed, edt_MargMed);
    edt_CustFisc->setText(dinheiro(pos(10)));
    edt_VendaMedia->setText(dinheiro(pos(11)));
    edt_AbcIni->setText(leitura::data(pos(12)));
    edt_AbcFim->setText(leitura::data(pos(13)));
    edt_IniAbc->setText(leitura::data(pos(14)));
    edt_FimAbc->setText(leitura::data(pos(15)));
    const Money minimo = leitura::valor(pos(16));
    const bool inteiro = minimo.raw() % Money::Scale == 0;
    edt_Minimo->setText(br::formatFloat(inteiro ? QStringLiteral("###,###,###0") : Dinheiro, minimo));
    RadioGroup1->setItemIndex(leitura::indice(pos(17)));
    edt_DescGondola1->setText(pos(18));
    for (auto [n, e] : {std::pair{19, edt_CompGondola}, {20, edt_AltGondola}, {21, edt_LargGondola},
                        {25, edt_CompPrateleira}, {26, edt_AlturaPrateleira}, {27, edt_LarguraPrateleira},
                        {31, edt_PesoPalet}, {32, edt_TempMaxima}, {33, edt_TempMinima}})
        e->setText(dinheiro(pos(n)));
    for (auto [n, e] : {std::pair{22, edt_AndarGondola}, {23, edt_QtdGondola}, {24, edt_QtdMinimaGondola},
                        {28, edt_QtdBase}, {29, edt_Altura}, {30, edt_TotalPalet}, {34, edt_VidaUtil},
                        {35, edt_Empilhamento}})
        e->setText(digitosProdutosAltMono(pos(n)));
    edt_Rua->setText(pos(36));
    edt_Predio->setText(pos(37));
    edt_Nivel->setText(pos(38));
    Ck_Perecivel->setChecked(digitosProdutosAltMono(pos(39)).toLongLong() == 1);
    Ck_Fragil->setChecked(digitosProdutosAltMono(pos(40)).toLongLong() == 1);
    Rd_Lado->setItemIndex(leitura::indice(pos(41)));
}
