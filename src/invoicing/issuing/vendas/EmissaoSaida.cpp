#include "invoicing/issuing/vendas/EmissaoSaida.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QStringList &TEmissaoSaida::TitulosGrade()
{
    static const QStringList t = {
        QStringLiteral(" Id Prod"),     QStringLiteral(" Desc.Produto"),  QStringLiteral("Qt.Emb."),
        QStringLiteral(" Qtde"),        QStringLiteral(" Unid."),         QStringLiteral("Vl.Total"),
        QStringLiteral("Orig."),        QStringLiteral("Cst"),            QStringLiteral("Cfop"),
        QStringLiteral("  Frete"),      QStringLiteral(" Seguro"),        QStringLiteral("Descon."),
        QStringLiteral("Outros"),       QStringLiteral("Base Icms"),      QStringLiteral("%Icms"),
        QStringLiteral("Red.Bc"),       QStringLiteral("Vl.Icms"),        QStringLiteral("Vl.Deson"),
        QStringLiteral("Fecp"),         QStringLiteral("Vl.Fecp"),        QStringLiteral("Mod.St"),
        QStringLiteral("Base St"),      QStringLiteral("% St"),           QStringLiteral("% Red.St"),
        QStringLiteral("% MVA"),        QStringLiteral("Vl.St"),          QStringLiteral("Fecp St"),
        QStringLiteral("Vl.F.St"),      QStringLiteral("N.C.M."),         QStringLiteral("Cst Pis/Cf"),
        QStringLiteral("Cst Cad"),      QStringLiteral("Cfop Cad"),       QStringLiteral("Ncm Cad"),
        QStringLiteral("Cest Cad"),     QStringLiteral("Red.Bc.Cad"),     QStringLiteral("Fecp Cad"),
        QStringLiteral("Icms Cad"),     QStringLiteral("Crédito Icms?"),  QStringLiteral("Cest NF"),
        QStringLiteral("Cst Pis Cad."), QStringLiteral("Venda Cad."),     QStringLiteral("Cst Pis"),
        QStringLiteral("vBcPis"),       QStringLiteral("% Pis"),          QStringLiteral("Vl.Pis"),
        QStringLiteral("Cst Cofins"),   QStringLiteral("Bc Cofins"),      QStringLiteral("% Cofins"),
        QStringLiteral("Vl.Cofins"),    QStringLiteral("Custo Unit"),     QStringLiteral("Custo Fisc"),
        QStringLiteral("Custo Cad"),    QStringLiteral("Cust.Impo"),      QStringLiteral("Cst IPI"),
        QStringLiteral("Base IPI"),     QStringLiteral("% IPI"),          QStringLiteral("Valor IPI"),
        QStringLiteral("Ean"),          QStringLiteral("Benef.Fisc."),    QStringLiteral("ModBc"),
        QStringLiteral("uCom"),         QStringLiteral("uTrib"),          QStringLiteral("% Difer."),
        QStringLiteral("Custo NF"),     QStringLiteral("Qtd.NF"),         QStringLiteral("vBC"),
        QStringLiteral("vBC ST"),       QStringLiteral("pSt_Fecp"),       QStringLiteral("pRedbc_St"),
        QStringLiteral("vVl_St"),       QStringLiteral("Cst Cbs"),        QStringLiteral("Class Cbs"),
        QStringLiteral("pcbs"),         QStringLiteral("pred_cbs"),       QStringLiteral("pefet_cbs"),
        QStringLiteral("pibs_mun"),     QStringLiteral("pred_ibs_mun"),   QStringLiteral("pefet_ibs_mun"),
        QStringLiteral("pibs_suf"),     QStringLiteral("pred_ibs_suf"),   QStringLiteral("pefet_ibs_suf"),
        QStringLiteral("pis")};
    return t;
}

TEmissaoSaida::TEmissaoSaida(QWidget *parent, const janelas::Meios &m) : TBaseNFe(parent, m)
{
    mostraSoNaPrimeira();
    setupCabecalho();
    // Enter moves on from the header edits as from the item edits, and never reaches a default button.
    for (QLineEdit *e : {edt_CnpjFab, edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        OnKeyDown(e, &TBaseNFe::keydown);
    OnKeyPress(edt_CnpjFab, &TEmissaoSaida::edt_CnpjFabKeyPress);
    OnKeyPress(edt_IdProd, &TEmissaoSaida::edt_IdProdKeyPress);
    DOVaNFe1.OnStatusChange = [this] { DOVaNFe1StatusChangeBase(nullptr); };
}

void TEmissaoSaida::setupCabecalho()
{
    auto *raiz = qobject_cast<QBoxLayout *>(layout());
    raiz->setSpacing(3);
    raiz->setContentsMargins(6, 4, 6, 4);

    auto *cab = new QGroupBox(this);
    auto *g = m_cab = new QGridLayout(cab);
    g->setVerticalSpacing(1);
    g->setHorizontalSpacing(4);
    const auto edit = [this](QLineEdit *&e, const char *nome, int tamanho, bool leitura)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            TFormBase::setMaxLength(e, tamanho);
        e->setReadOnly(leitura);
        return e;
    };
    const auto par = [&](int linha, int coluna, const QString &rotulo, QWidget *w, int largura = 1)
    {
        QLabel *r = janelas::rotulo(rotulo, cab);
        g->addWidget(r, linha, coluna, 1, largura);
        g->addWidget(w, linha + 1, coluna, 1, largura);
        return r;
    };

    cb_Loja = new QComboBox(this);
    cb_Loja->setObjectName(QStringLiteral("cb_Loja"));
    lbl_Loja = par(0, 0, QStringLiteral("Loja"), cb_Loja, 3);
    edit(edt_CnpjFab, "edt_CnpjFab", 14, false);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnConsulta->setFocusPolicy(Qt::NoFocus);
    auto *destinatario = new QHBoxLayout;
    destinatario->setSpacing(2);
    destinatario->addWidget(edt_CnpjFab, 1);
    destinatario->addWidget(btnConsulta);
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj Destinatário"), cab), 0, 3, 1, 2);
    g->addLayout(destinatario, 1, 3, 1, 2);
    par(0, 5, QStringLiteral("Razão Social"), edit(edt_RazaoFab, "edt_RazaoFab", 0, true), 3);
    par(0, 8, QStringLiteral("Número Nota"), edit(edt_Nota, "edt_Nota", 9, true));
    par(0, 9, QStringLiteral("Série"), edit(edt_Serie, "edt_Serie", 3, true));
    par(0, 10, QStringLiteral("Modelo"), edit(edt_Modelo, "edt_Modelo", 2, true));

    cb_Pg = new QComboBox(this);
    cb_Pg->setObjectName(QStringLiteral("cb_Pg"));
    cb_Pg->addItems({QStringLiteral("0-Recebimento a Vista"), QStringLiteral("1-Recebimento Parcelado")});
    cb_Pg->setToolTip(QStringLiteral("Escolha a Modalidade e Pressione ENTER"));
    par(2, 0, QStringLiteral("Pagto."), cb_Pg, 2);
    cb_Regime = new QComboBox(this);
    cb_Regime->setObjectName(QStringLiteral("cb_Regime"));
    cb_Regime->addItems(registries::regimes());
    cb_Regime->setCurrentIndex(-1);
    // its longest item would widen the window past a 1366-pixel screen; the list opens wide enough for it
    cb_Regime->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_Regime->setMinimumContentsLength(18);
    cb_Regime->setEnabled(false);
    par(2, 2, QStringLiteral("CRT Destinatário"), cb_Regime, 2);
    par(2, 4, QStringLiteral("Emissão"), edit(edt_Emissao, "edt_Emissao", 10, true));
    janelas::larguraParaTexto(edt_Emissao, QStringLiteral("00/00/0000"));
    struct Encargo
    {
        QLineEdit *&e;
        const char *nome, *rotulo;
    };
    const Encargo encargos[] = {{edt_Frete1, "edt_Frete1", "Frete"},
                                {edt_Encargos1, "edt_Encargos1", "Encargos"},
                                {edt_Seguro1, "edt_Seguro1", "Seguro"},
                                {edt_Desconto1, "edt_Desconto1", "Desconto"}};
    int coluna = 5;
    for (const Encargo &c : encargos)
    {
        par(2, coluna++, QString::fromUtf8(c.rotulo), edit(c.e, c.nome, 9, false));
        c.e->setAlignment(Qt::AlignRight);
        OnKeyPress(c.e, &TBaseNFe::SoNumerosDecimais);
    }
    Btc1 = new TColorButton(QStringLiteral("Prossegue com Nota de Venda"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    g->addWidget(Btc1, 3, 9, 1, 2);
    for (int i = 0; i < 11; ++i)
        g->setColumnStretch(i, 1);

    // The wait indicator in the top right corner.
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->setObjectName(QStringLiteral("lbl_Aguarde"));
    QFont negrito = lbl_Aguarde->font();
    negrito.setBold(true);
    lbl_Aguarde->setFont(negrito);
    lbl_Aguarde->setStyleSheet(QStringLiteral("color: #B00000"));
    lbl_Aguarde->hide();

    // The header beside the base's totals, above the item edits.
    QWidget *totais = nullptr;
    for (QObject *o : children())
        if (auto *grupo = qobject_cast<QGroupBox *>(o); grupo && grupo->title() == u"Totais da Nota")
            totais = grupo;
    auto *topo = new QHBoxLayout;
    topo->addWidget(cab, 3);
    if (totais)
    {
        raiz->removeWidget(totais);
        topo->addWidget(totais, 2);
    }
    auto *status = new QHBoxLayout;
    raiz->removeWidget(lbl_MensagemNFe);
    status->addWidget(lbl_MensagemNFe, 1);
    status->addWidget(lbl_Aguarde);
    raiz->insertLayout(0, status);
    raiz->insertLayout(1, topo);

    // The note's buttons beside the carrier and observation ones.
    Btc4 = new TColorButton(QStringLiteral("Dados Financeiros"), this);
    Btc4->setObjectName(QStringLiteral("Btc4"));
    Btc4->setEnabled(false);
    Btc5 = new TColorButton(QStringLiteral("Inclui Item na NFe"), this);
    Btc5->setObjectName(QStringLiteral("Btc5"));
    Btc_EnviaReceita = new TColorButton(QStringLiteral("Envia NFe p/ Receita"), this);
    Btc_EnviaReceita->setObjectName(QStringLiteral("Btc_EnviaReceita"));
    Btc_Transp->setText(QStringLiteral("Informa Tranportadora"));
    for (int i = 0; i < raiz->count(); ++i)
        if (auto *linha = qobject_cast<QBoxLayout *>(raiz->itemAt(i)->layout()); linha && linha->indexOf(Btc_Transp) >= 0)
        {
            linha->addWidget(Btc4);
            linha->addWidget(Btc5);
            linha->addWidget(Btc_EnviaReceita);
            lbl_Dica = new QLabel(QStringLiteral("< Pressione Duplo CLick sobre a Linha que Deseja Excluir >"), this);
            lbl_Dica->setObjectName(QStringLiteral("lbl_Dica"));
            linha->addWidget(lbl_Dica);
            Grid_Item = new StringGrid(this);
            Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
            raiz->insertWidget(i + 1, Grid_Item, 1);
            break;
        }
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*Grid_Item);
    Grid_Item->setMinimumHeight(120);

    connect(cb_Loja, &QComboBox::activated, this, &TEmissaoSaida::cb_LojaChange);
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, &TEmissaoSaida::cb_LojaChange);
    connect(btnConsulta, &QPushButton::clicked, this, &TEmissaoSaida::btnConsultaClick);
    connect(Btc1, &QPushButton::clicked, this, &TEmissaoSaida::Btc1Click);
    connect(Btc4, &QPushButton::clicked, this, &TEmissaoSaida::Btc4Click);
    connect(Btc5, &QPushButton::clicked, this, &TEmissaoSaida::Btc5Click);
    connect(Btc_EnviaReceita, &QPushButton::clicked, this, &TEmissaoSaida::Btc_EnviaReceitaClick);
    connect(Grid_Item, &QAbstractItemView::doubleClicked, this, &TEmissaoSaida::Grid_ItemDblClick);
    connect(cb_Pg, &QComboBox::currentIndexChanged, this, [this](int i) { Public_BaseNF_Pg = qMax(0, i); });
}

void TEmissaoSaida::closeEvent(QCloseEvent *event)
{
    // The note under way is sent and stored before the window may go.
    if (m_enviando)
    {
        event->ignore();
        return;
    }
    FormClose();
    TBaseNFe::closeEvent(event);
}

void TEmissaoSaida::keyPressEvent(QKeyEvent *event)
{
    // A window busy sending takes no keys.
    if (m_enviando)
        return;
    TBaseNFe::keyPressEvent(event);
}

bool TEmissaoSaida::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2 && !m_enviando)
    {
        if (watched == edt_CnpjFab && btnConsulta->isVisible() && btnConsulta->isEnabled())
            btnConsultaClick();
        else if (watched == edt_IdProd && edt_IdProd->isEnabled())
            btn_ConsProd->click();
    }
    return TBaseNFe::eventFilter(watched, event);
}

// Step A.
void TEmissaoSaida::FormShow()
{
    lbl_Aguarde->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lbl_Aguarde->hide();
    edt_Modelo->setText(QStringLiteral("55"));
    pLoja = QStringLiteral("00");
    {
        const QSignalBlocker bloqueio(cb_Loja);
        cb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cb_Loja->addItem(sessao().lojasRede.at(i));
        cb_Loja->setCurrentIndex(-1);
    }
    const Perfil p = perfil();
    Grid_Item->setColCount(p.colunas);
    Grid_Item->setRowCount(p.linhas);
    for (int c = 0; c < p.colunas; ++c)
    {
        Grid_Item->setCells(c, 0, TitulosGrade().at(c));
        int largura = 48;
        if (c == 0)
            largura = 55;
        else if (c == 1)
            largura = 230;
        else if (c <= 4)
            largura = 45;
        else if (c == 7)
            largura = 30;
        else if (c == 13 || c == 57)
            largura = 65;
        else if (c == 58)
            largura = 70;
        Grid_Item->setColWidth(c, largura);
    }
    edt_Emissao->setText(br::formatDate(relogio::hoje()));
    lbl_MensagemNFe->setText(p.status);
    estadoDaJanela(p.natop);
    aoAbrir();
    if (preseleciona() && sessao().lojasRede.size() == 2)
    {
        const QSignalBlocker bloqueio(cb_Loja);
        cb_Loja->setCurrentIndex(0);
        pLoja = cb_Loja->currentText().left(2);
        focoUmaLoja()->setFocus();
    }
    else
        cb_Loja->setFocus();
}

QWidget *TEmissaoSaida::focoUmaLoja() const
{
    return edt_CnpjFab;
}

void TEmissaoSaida::estadoDaJanela(const QString &natop)
{
    const Perfil p = perfil();
    estado.tipo_nf = p.tipo_nf;
    estado.natop = natop;
    estado.tpnf = p.tpnf;
    estado.InfNfe = p.infNfe;
    estado.RefNfe = m_refNfe.isEmpty() ? QStringLiteral(" ") : m_refNfe;
    estado.TpImp = QStringLiteral("1");
    estado.Inf_Adic = p.infAdic;
    estado.RefCte = estado.IsEst = estado.NfReg = QStringLiteral(" ");
    DefineEstado(estado);
}

// Step J.
void TEmissaoSaida::AtivaAguarde()
{
    lbl_Aguarde->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEmissaoSaida::DesativaAguarde()
{
    lbl_Aguarde->hide();
}

// Step K.
void TEmissaoSaida::FormClose()
{
    TBaseNFe::FormClose();
}
