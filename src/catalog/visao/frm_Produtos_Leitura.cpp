#include "catalog/visao/frm_Produtos.h"

#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/dados/VisaoSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using catalog::leitura::Produto;
namespace leitura = catalog::leitura;

namespace
{
const QString ErroConsultaVisaoProduto = QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta");
const QString SelecaoLojaVisaoProduto = QStringLiteral("Seleção de Loja");
const QString FormatoDois = QStringLiteral("###,###,##0.00");

void selecione(TRadioGroup *r, int i)
{
    r->setItemIndex(i);
}

void selecione(QComboBox *c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}
} // namespace

qint64 TfrmProdutos::idProduto() const
{
    return TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong();
}

void TfrmProdutos::falhaLeitura()
{
    meios().banco.Desconecta();
    HabilitaImagem(false);
}

bool TfrmProdutos::Transf_DadosProdutos(const QString &lId)
{
    Habilita();
    inicializaGrid_Ean();
    inicializaGrid_Fornec();
    inicializaGrid_Kit();
    inicializaGrid_Vinculos();
    if (!m_umaLoja)
        inicializaGrid_Lojas();
    HabilitaImagem(true);

    catalog::SaidasProduto saidas;
    const auto tipoLeitura = m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas;
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos"),
             .texto = ErroConsultaVisaoProduto,
             .titulo = QString(),
             .depois = [this] { HabilitaImagem(false); }},
            [&]
            {
                janelas::conecta(this);
                saidas = catalog::ProdutosSql(meios().banco.conexao()).leProduto(lId.toLongLong(), tipoLeitura);
            }))
        return false;

    const Produto p = leitura::le(saidas, tipoLeitura);
    mostraProduto(p);
    mostraCbs();
    edt_Desc_NCM->setText(p.descNcm);
    auto enche = [](StringGrid *g, const QList<QStringList> &linhas)
    {
        TFuncGerais::LimpaGrid(*g, 7);
        int r = 1;
        for (const QStringList &l : linhas)
        {
            g->setRows(r, l);
            ++r;
            if (g->RowCount() < r + 1)
                g->setRowCount(r + 1);
        }
    };
    enche(Grid_Fornec, p.fornecedores);
    edt_CnpjFab->setText(p.cnpjFab);
    edt_RazaoFab->setText(p.razaoFab);
    edt_DescCategoria->setText(p.descCategoria);
    edtCustoOperacional->setText(p.custoOperacionalTexto);
    if (!m_umaLoja)
        m_custoOperacional = p.custoOperacional;
    if (!p.perfil.isEmpty())
    {
        edt_IdPerfil->setText(p.perfil[0]);
        edt_PerfilFiscal->setText(p.perfil[1]);
        cmb_PerfilFiscal->setItemText(0, p.perfil[1]);
        edt_ICMS->setText(leitura::quantia(p.perfil[2].trimmed()));
        edt_CstVarejo->setText(p.perfil[3]);
        edt_RedBc->setText(leitura::quantia(p.perfil[4]));
        edt_Fecp->setText(leitura::quantia(p.perfil[5]));
        edt_Exporta->setText(p.perfil[6]);
        Ck_Credito->setChecked(p.perfil[6] == u"1");
    }
    enche(Grid_Vinculos, p.familia);
    enche(Grid_Ean, p.eans);
    mostraLojas(p);

    TFuncGerais::LimpaGrid(*Grid_Kit, 7);
    const int tipo = Rd_TipoProduto->ItemIndex();
    HabilitaCompostos(tipo == 4);
    if (tipo == 3)
        HabilitaKIT(true);
    if (tipo == 3 || tipo == 4)
    {
        TFuncGerais::RecalculaComposto(Grid_Kit, p.composto);
        RecalcComp();
    }

    edt_DescExport->setText(p.descEcommerce);
    MemoDesc->setPlainText(p.detalheEcommerce);
    edt_Depto->setText(p.deptoEcommerce);

    mostraFamilia();
    mostraImagem(lId.toLongLong());
    return true;
}

void TfrmProdutos::mostraProduto(const Produto &p)
{
    auto pos = [&p](int n) { return p.campo(n); };
    lbl_Id->setText(pos(1));
    lbl_descricao->setText(pos(2));
    edt_DescProd->setText(pos(2));
    pid_nomeproduto = pos(3);
    pid_marca = pos(4);
    pid_unidade = pos(5);
    pfamilia = pos(6);
    pgrupo_familia = pos(7);
    Ck_ImpGondola->setChecked(leitura::marcado(pos(8)));
    Ck_ControlaEstoque->setChecked(leitura::marcado(pos(9)));
    Ck_Sazonal->setChecked(leitura::marcado(pos(10)));
    edt_IniSazo->setText(leitura::dataLonga(pos(11)));
    edt_FimSazo->setText(leitura::dataLonga(pos(12)));
    edt_Categoria->setText(pos(13));
    edt_CnpjFab->setText(pos(14));
    edt_IniPromo->setText(pos(15).size() >= 4 ? pos(15) : QString());
    const bool fimFidel = pos(16).size() >= 4;
    edt_FimPromo->setText(fimFidel ? pos(16) : QString());
    edtUltFiscal->setText(fimFidel ? leitura::data(pos(16)) : QString());
    if (m_umaLoja)
    {
        // The single-store view shows the volume count in this box.
        const bool semVolumes = TFuncGerais::So_NumerosT(pos(17)).toLongLong() == 0;
        edt_PrecoPromo->setText(semVolumes ? QStringLiteral("1") : leitura::quantia(pos(17)));
    }
    else
        edt_PrecoPromo->setText(leitura::quantia(pos(17)));
    edt_PrecoPadrao->setText(leitura::quantia(pos(18)));
    edt_VendaAtual->setText(leitura::quantia(pos(18)));
    selecione(Rd_TipoProduto, leitura::indice(pos(19)));
    selecione(Rd_IntFra, leitura::indice(pos(20)));
    selecione(Rd_ConfPeso, leitura::indice(pos(21)));
    edt_Validade->setText(pos(23));
    Ck_Controlado->setChecked(leitura::marcado(pos(24)));
    edt_RegMS->setText(pos(25));
    Ck_SolicitaVendedor->setChecked(leitura::marcado(pos(26)));
    selecione(Rd_TipoComissao, leitura::indice(pos(27)));
    edt_Comissao->setText(leitura::quantia(pos(28)));
    selecione(Rd_Multiplicacao, leitura::indice(pos(29)));
    selecione(Rd_PermiteDesconto, leitura::indice(pos(30)));
    edt_QtdMinima->setText(pos(31));
    edt_DiasReposicao->setText(pos(32));
    edt_Mensagem->setText(pos(33));
    selecione(cmb_ClassMerc, leitura::indice(pos(35)));
    edt_NCM->setText(pos(36));
    edt_Cest->setText(pos(37));
    selecione(cmb_Origem, leitura::indice(pos(38)));
    edt_Beneficio->setText(pos(40));
    edt_Cfop->setText(pos(41));
    edt_IcmFora->setText(leitura::quantia(pos(42)));
    selecione(Cb_ModBc, leitura::indice(pos(43)));
    selecione(Cb_ModBcSt, leitura::indice(pos(44)));
    edt_Icms10->setText(leitura::quantia(pos(45)));
    edt_RedBc10->setText(leitura::quantia(pos(46)));
    edt_IcmsSt->setText(leitura::quantia(pos(47)));
    edt_RedBcSt->setText(leitura::quantia(pos(48)));
    edt_Mva->setText(leitura::quantia(pos(49)));
    edt_MvaFora->setText(leitura::quantia(pos(50)));
    edt_IPI->setText(leitura::quantia(pos(51)));
    edt_Fecp->setText(leitura::quantia(pos(52)));
    Ck_eCommerce->setChecked(leitura::marcado(pos(53)));
    selecione(Rd_TipoEstoque, leitura::indice(pos(54)));
    selecione(Rd_TipoCarga, leitura::indice(pos(55)));
    edt_IniPromoEcommerce->setText(pos(56).size() >= 6 ? pos(56) : QString());
    edt_FimPromoEcommerce->setText(pos(57).size() >= 6 ? pos(57) : QString());
    edt_VendaEcommerce->setText(leitura::quantia(pos(58)));
    edt_Gondola->setText(pos(60));
    selecione(cmb_CstPisCof, leitura::indice(pos(61)));
    selecione(Cmb_CstIpi, leitura::indice(pos(62)));
    edt_NatRec->setText(pos(63));
    edt_Cst_30_90->setText(pos(64));
    edt_Unidade->setText(pos(65));
    edt_Fator->setText(leitura::quantia(pos(66)));
    edtPesoBruto->setText(leitura::quantia(pos(67)));
    edtAltura->setText(leitura::quantia(pos(68)));
    edtLargura->setText(leitura::quantia(pos(69)));
    edtComprimento->setText(leitura::quantia(pos(70)));
    pqtd_unidade = pos(71);
    edt_UnidItem->setText(p.quantidade());
    edt_Peso_Liq->setText(leitura::quantia(pos(72)));
    selecione(cmbTipoPerda, leitura::indice(pos(73)));
    edt_GanhoPerda->setText(leitura::quantia(pos(74)));
    TimePicker1->setTime(leitura::hora(pos(75)));
    edt_Markup->setText(pos(76));
    const leitura::Situacao s = p.situacao();
    lblAtivo->setText(s.texto);
    QPalette pal = lblAtivo->palette();
    pal.setColor(QPalette::WindowText, s.cor);
    lblAtivo->setPalette(pal);
    edtIdCbs->setText(pos(78));
}

bool TfrmProdutos::BuscaFamilia(const QString &lTipo, const QString &valor)
{
    const bool semTitulo = m_umaLoja;
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, semTitulo ? QString() : QStringLiteral("Conexão com Banco Família"));
        return false;
    }
    // Shown only: this read was never logged, nor the connection dropped after it.
    return janelas::passoBanco(
        this,
        {.local = {},
         .texto = QStringLiteral("Erro de Leitura Família: %1"),
         .titulo = semTitulo ? QString() : QStringLiteral("Erro Carregando Tabela"),
         .registra = false,
         .desconecta = false},
        [&]
        {
            catalog::visao::VisaoSql sql(meios().banco.conexao());
            if (lTipo == u"Cbs")
            {
                const auto t = sql.cbs(TFuncGerais::So_NumerosT(valor).toLongLong());
                if (t)
                {
                    edtCstIbs->setText((*t)[0]);
                    edtClassCbs->setText((*t)[1]);
                    edtPerCbs->setText((*t)[2]);
                    edtRedCbs->setText((*t)[3]);
                    edtPerIs->setText((*t)[4]);
                }
                return;
            }
            const QList<QStringList> linhas = sql.familia(valor);
            const QString id = lbl_Id->text().trimmed();
            const bool semGrupo = pgrupo_familia == u"0";
            int k = 1;
            for (const QStringList &l : linhas)
            {
                if (l[0].trimmed() == id)
                    continue;
                if (k >= Grid_Vinculos->RowCount())
                    break;
                Grid_Vinculos->setRows(
                    k, {l[0], l[1], !semGrupo && l[2] == u"1" ? QStringLiteral("OK") : QStringLiteral("  ")});
                ++k;
            }
        });
}

void TfrmProdutos::mostraCbs()
{
    for (QLineEdit *e : {edtCstIbs, edtClassCbs, edtPerCbs, edtRedCbs, edtPerIs})
        e->clear();
    const QString id = edtIdCbs->text().trimmed();
    if (id.isEmpty() || id == u"0")
        return;
    BuscaFamilia(QStringLiteral("Cbs"), id);
}

void TfrmProdutos::mostraFamilia()
{
    BuscaFamilia(QStringLiteral("Familia"), pid_nomeproduto + pid_marca + pid_unidade + pqtd_unidade);
}

void TfrmProdutos::mostraImagem(qint64 id)
{
    std::optional<QByteArray> jpeg;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Select frm_Produtos, Imagem"),
                              .texto = janelas::ErroConexao,
                              .titulo = QString(),
                              .depois = [this] { HabilitaImagem(false); }},
                             [&] { jpeg = catalog::ProdutosSql(meios().banco.conexao()).leImagem(id); }))
        return;
    QPixmap pix;
    if (jpeg && pix.loadFromData(*jpeg))
        origemImagem = QStringLiteral("banco");
    else
    {
        origemImagem = QStringLiteral("Imagens/SemImagem.jpg");
        pix.load(programdir::path() + origemImagem);
    }
    Img_Produto01->setPixmap(pix);
    img_Produto02->setPixmap(pix);
    HabilitaImagem(false);
    meios().banco.Desconecta();
}

void TfrmProdutos::RecalcComp()
{
    const Money g = leitura::valor(edt_GanhoPerda->text());
    const int t = cmbTipoPerda->currentIndex();
    const QString soma = TFuncGerais::SomaComposto(Grid_Kit, Money(), t);
    edt_PesoTot->setText(TFuncGerais::Le_Campo(1, soma));
    edt_CustoT->setText(TFuncGerais::Le_Campo(2, soma));
    const Money w = leitura::valor(edt_PesoTot->text());
    const Money c = leitura::valor(edt_CustoT->text());
    const catalog::visao::Totais tot = catalog::visao::totaisComposto(w, c, g, t);
    lblCustoKGC->setText(br::formatFloat(FormatoDois, tot.custoKg));
    edt_CustoT2->setText(leitura::curto(c));
    edt_PesoTot2->setText(leitura::curto(tot.pesoCorrigido));
}

void TfrmProdutos::btn_RecalculaClick()
{
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha uma Loja para Calcular os Compostos"), SelecaoLojaVisaoProduto);
        return;
    }
    const qint64 id = idProduto();
    const int loja = TFuncGerais::So_NumerosT(cb_Lojas->currentText().left(2)).toInt();
    QString composto;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos_005"),
                              .texto = ErroConsultaVisaoProduto,
                              .titulo = QString(),
                              .depois = [this] { HabilitaImagem(false); }},
                             [&]
                             {
                                 janelas::conecta(this);
                                 composto = catalog::ProdutosSql(meios().banco.conexao()).leComposto(id, loja);
                             }))
        return;
    TFuncGerais::RecalculaComposto(Grid_Kit, composto);
    RecalcComp();
    meios().banco.Desconecta();
}
