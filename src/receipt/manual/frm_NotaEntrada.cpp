#include "receipt/manual/frm_NotaEntrada.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "receipt/FalhaBanco.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/NotaEntradaTextos.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

using receipt::manual::NotaEntradaSql;
using receipt::manual::kCaptionNotaEntrada;

namespace
{
// A code looked up in a table of "code-name" entries: the name, or "Err".
QString achaNaTabela(const QStringList &tabela, const QString &codigo)
{
    for (const QString &e : tabela)
        if (e.left(2) == codigo.left(2) && (e.isEmpty() == codigo.isEmpty()))
            return e.isEmpty() ? QString() : e.mid(3);
    return QStringLiteral("Err");
}
} // namespace

TfrmNotaEntrada::TfrmNotaEntrada(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    setupUi();
    FormCreate();
    pMatriz_TipoNota = {"01-Nota Fiscal Mod.01",       "04-Produtor Rural",
                        "06-Energia Elétrica",         "08-Transporte Rod.",
                        "09-Transp.Aquaviário",        "21-Comunicação",
                        "22-Telecomunicações",         "23-GNRE",
                        "24-Autor.Carreg.e Transp.",   "25-Manifesto de Carga",
                        "26-Conhecimento Transp.Multimodal", "27-Transp.Ferroviário",
                        "28-Gás Encanado",             "29-Água canalizada",
                        "63-Bilhete de passagem",      "67-Conhec.Transporte",
                        "55-Nota Fiscal Eletrônica"};
    pMatriz_CstIpi = {"50-Saída Tributada",    "51-Saída Tributada c/Alíquota Zero",
                      "52-Saída Isenta",       "53-Saída Não Tributada",
                      "54-Saída Imune",        "55-Saída com Suspensão",
                      "99-Outras Saídas",      QString()};

    OnKeyDown(cmb_Loja, &TFormBase::keydown2);
    connect(cmb_Loja, &QComboBox::activated, this, [this] { cmb_LojaChange(); });
    connect(cmb_Loja, &QComboBox::currentIndexChanged, this, [this] { cmb_LojaChange(); });
    OnKeyPress(edt_CnpjFab, &TfrmNotaEntrada::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmNotaEntrada::edt_CnpjFabKeyUp);
    OnKeyPress(edt_Serie, &TfrmNotaEntrada::edt_SerieKeyPress);
    OnKeyPress(edt_Modelo, &TfrmNotaEntrada::edt_ModeloKeyPress);
    OnKeyPress(edt_ChaveNF, &TfrmNotaEntrada::edt_ChaveNFKeyPress);
    OnKeyPress(edt_Emissao, &TfrmNotaEntrada::edt_EmissaoKeyPress);
    OnKeyPress(edt_Recebimento, &TfrmNotaEntrada::edt_EmissaoKeyPress);
    for (QLineEdit *e : {edt_Nota, edt_Serie, edt_ChaveNF})
        OnExit(e, &TFormBase::RotZer);
    for (QLineEdit *e : {edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_Frete, edt_Encargos, edt_Seguro,
                         edt_Desconto, edt_TotalNota, edt_Ipi})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    connect(cmb_Regime, &QComboBox::activated, this, [this] { cmb_RegimeClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmNotaEntrada::ColorButton1Click);

    OnKeyPress(edt_IdProd, &TfrmNotaEntrada::edt_IdProdKeyPress);
    OnKeyDown(edt_IdProd, &TfrmNotaEntrada::edt_IdProdKeyUp);
    connect(btn_ConsProd, &QToolButton::clicked, this, &TfrmNotaEntrada::btn_ConsProdClick);
    OnKeyPress(edt_Cfop, &TfrmNotaEntrada::edt_CfopKeyPress);
    OnKeyPress(edt_Origem, &TfrmNotaEntrada::edt_OrigemKeyPress);
    OnKeyPress(edt_Cst, &TfrmNotaEntrada::edt_CstKeyPress);
    OnKeyPress(edt_Ncm, &TfrmNotaEntrada::edt_NcmKeyPress);
    OnKeyPress(edt_ModBcSt, &TfrmNotaEntrada::edt_ModBcStKeyPress);
    OnKeyPress(edt_CstIPI, &TfrmNotaEntrada::edt_ModBcStKeyPress);
    OnExit(edt_CstIPI,
           [this](QObject *)
           {
               // an empty code stays empty: it is a valid one
               if (!edt_CstIPI->text().isEmpty())
                   edt_CstIPI->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_CstIPI->text()), 2));
           });
    for (QLineEdit *e : {edt_Qtde, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_ValFecpIcms})
        OnKeyPress(e, &TfrmNotaEntrada::edt_QtdeKeyPress);
    for (QLineEdit *e : {edt_QtdEmb, edt_TotItem, edt_VlFrete, edt_VlSeguro, edt_VlDesconto, edt_VlOutros,
                         edt_VlDeson, edt_FecpIcms, edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt,
                         edt_PerFecpSt, edt_VlFecpSt, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    OnKeyPress(cmb_Pg, &TfrmNotaEntrada::cmb_PgKeyPress);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmNotaEntrada::ColorButton2Click);
    connect(btc_IncItem, &QPushButton::clicked, this, &TfrmNotaEntrada::btc_IncItemClick);
    connect(Grid_Item, &QAbstractItemView::doubleClicked, this, [this] { Grid_ItemDblClick(); });
    Grid_Item->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                             { TFuncGerais::DesenhaGrid(*Grid_Item, col, row, rect, p); });
}

TfrmNotaEntrada::~TfrmNotaEntrada() = default;

NotaEntradaSql &TfrmNotaEntrada::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<NotaEntradaSql>(TFormBase::meios().banco.conexao());
    return *m_dados;
}

void TfrmNotaEntrada::closeEvent(QCloseEvent *event)
{
    bool podeFechar = true;
    FormClose(podeFechar);
    if (!podeFechar)
    {
        event->ignore();
        return;
    }
    TFormBase::closeEvent(event);
}

void TfrmNotaEntrada::FormShow()
{
    Public_Invisivel = QStringLiteral("N");
    pEncerraDireto = false;
    Public_Desp.clear();
    p_ncm.clear();
    p_cest.clear();
    p_cfop.clear();
    p_cst_pis.clear();
    p_cst.clear();
    p_perfil_fiscal = 0;
    p_venda = p_custunit = p_icms = p_redbc = p_fecp = Money();
    p_cred_icms = 0;
    lbl_Aguarde->hide();
    pLoja = QStringLiteral("00");
    Public_cUF = QStringLiteral(" ");
    Public_Ie = QStringLiteral(" ");
    {
        const QSignalBlocker bloqueio(cmb_Loja);
        cmb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmb_Loja->addItem(sessao().lojasRede[i]);
        cmb_Loja->setCurrentIndex(-1);
    }
    cmb_Pg->setCurrentIndex(-1);
    cmb_Regime->setCurrentIndex(-1);
    Habilita1();
    Desabilita2();
    montaGrade();
    LimpaCampos();
    pMatriz_Parc.clear();
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), kCaptionNotaEntrada))
    {
        // the refusal was shown; nothing to confirm on the way out
        pEncerraDireto = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (sessao().lojasRede.size() == 2)
    {
        cmb_Loja->setCurrentIndex(0);
        pLoja = cmb_Loja->currentText().left(2);
    }
    else
        cmb_Loja->setFocus();
}

void TfrmNotaEntrada::FormClose(bool &podeFechar)
{
    TFormBase::meios().banco.Desconecta();
    m_relatorio.Desconecta();
    if (!pEncerraDireto && !Confirma(QStringLiteral("Deseja sair do Programa ?")))
    {
        podeFechar = false;
        return;
    }
}

bool TfrmNotaEntrada::leTabela(const QString &operacao, const std::function<bool()> &leitura)
{
    lbl_Aguarde->show();
    bool achou = false;
    if (!janelas::conecta(this))
    {
        lbl_Aguarde->hide();
        janelas::avisaSemConexao(this);
        return false;
    }
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    // the database's text first, then which reading failed
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        lbl_Aguarde->hide();
        const QString leitura2 =
            QStringLiteral("Erro de Leitura 2 ") + operacao + QStringLiteral(" Cheque a Internet/Firewall, por Favor");
        return {.local = {},
                .texto = QStringLiteral("%1"),
                .titulo = titulo,
                .depois = [this, leitura2, titulo] { Mensagem(leitura2, titulo); },
                .registra = false,
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha, [&] { achou = leitura(); }))
        return false;
    lbl_Aguarde->hide();
    return achou;
}

QString TfrmNotaEntrada::AchaTipoNota(const QString &codigo) const
{
    for (const QString &e : pMatriz_TipoNota)
        if (e.left(2) == codigo)
            return e.mid(3);
    return QStringLiteral("Err");
}

QString TfrmNotaEntrada::CstIpi(const QString &codigo) const
{
    return achaNaTabela(pMatriz_CstIpi, codigo);
}

QString TfrmNotaEntrada::chaveNota() const
{
    return fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
}

QString TfrmNotaEntrada::cnpjFornecedor() const
{
    return fornecedores::chaveParceiro(meios().banco, meios().erros, edt_CnpjFab->text());
}
