#include "pricing/ofertas/frm_OfertasCons.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/Comum.h"
#include "pricing/ofertas/frm_OfertasInc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString SeparadorConsulta = QStringLiteral(" | ");
} // namespace

TfrmOfertasCons::TfrmOfertasCons(QWidget *parent, const janelas::Meios &m) : TOfertasPainel(parent, m)
{
    setObjectName(QStringLiteral("frmOfertasCons"));
    setWindowTitle(QStringLiteral("Ofertas e Encartes"));
    edtQtde = new QLineEdit(QStringLiteral("50"), this);
    edtQtde->setObjectName(QStringLiteral("edtQtde"));
    edtQtde->setFixedWidth(60);
    setMaxLength(edtQtde, 4);
    ColorButton1 = new TColorButton(QStringLiteral("Confirme a Loja p/ Consultar as Ofertas"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    cmbOfertas = new QComboBox(this);
    cmbOfertas->setObjectName(QStringLiteral("cmbOfertas"));
    cmbOfertas->setMinimumWidth(420);
    ColorButton2 = new TColorButton(QStringLiteral("Confirme a Oferta p/ Alterar ou Consultar"), this);
    ColorButton2->setObjectName(QStringLiteral("ColorButton2"));
    btnNovo = new QPushButton(QStringLiteral("Novo"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnEditar = new QPushButton(QStringLiteral("Alterar"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnDesfaz = new QPushButton(QStringLiteral("Desfazer"), this);
    btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    // the header of the offer shown is never edited here
    cmbTipo->setEnabled(false);
    for (QLineEdit *e : {edtDescOferta, edtDataIni, edtDataFim})
        e->setReadOnly(true);

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Selecione a Loja "), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Qtde.Ofertas em Cadas Consulta"), this), 0, 1);
    g->addWidget(cmbLojas, 1, 0);
    g->addWidget(edtQtde, 1, 1);
    g->addWidget(ColorButton1, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Selecione a Oferta"), this), 2, 0);
    g->addWidget(cmbOfertas, 3, 0, 1, 2);
    g->addWidget(ColorButton2, 3, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnNovo);
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnDesfaz);
    botoes->addStretch(1);
    v->addLayout(botoes);
    // the store list stands above; the header row keeps type, description and period
    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("Tipo de Oferta"), this), 0, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Descrição da Oferta"), this), 0, 1);
    cab->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 2);
    cab->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 3);
    cab->addWidget(cmbTipo, 1, 0);
    cab->addWidget(edtDescOferta, 1, 1);
    cab->addWidget(edtDataIni, 1, 2);
    cab->addWidget(edtDataFim, 1, 3);
    cab->setColumnStretch(4, 1);
    v->addLayout(cab);
    v->addLayout(layoutEntrada());
    v->addWidget(StringGrid, 1);
    v->addWidget(lblDica);
    resize(1100, 660);

    connect(cmbLojas, &QComboBox::activated, this, &TOfertasPainel::cmbLojasChange);
    connect(cmbOfertas, &QComboBox::activated, this, &TOfertasPainel::cmbLojasChange);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmOfertasCons::ColorButton1Click);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmOfertasCons::ColorButton2Click);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmOfertasCons::btnNovoClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmOfertasCons::btnEditarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmOfertasCons::btnDesfazClick);
    connect(btcConsulta, &QPushButton::clicked, this, &TfrmOfertasCons::btcConsOferta);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmOfertasCons::StringGridDblClick);
    OnExit(edtCodigoBarras, [this](QObject *s) { RotZer(s); });
    FormCreate();
    habilitaEntrada(false);
}

TfrmOfertasCons::~TfrmOfertasCons() = default;

void TfrmOfertasCons::habilitaEntrada(bool on)
{
    btnBusca->setVisible(on);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigoBarras), static_cast<QWidget *>(edtPromocao),
                       static_cast<QWidget *>(edtRetorno), static_cast<QWidget *>(btcConsulta)})
        w->setEnabled(on);
}

void TfrmOfertasCons::FormShow()
{
    carregaLojas();
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmOfertasCons::ColorButton1Click()
{
    if (!confereTamanhos())
        return;
    if (cmbLojas->currentIndex() < 0 || pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma Loja"), QStringLiteral("Loja"));
        cmbLojas->setFocus();
        return;
    }
    btnBusca->setVisible(false);
    QString qtde;
    for (const QChar c : edtQtde->text())
        if (c.isDigit())
            qtde += c;
    if (qtde.isEmpty())
        qtde = QStringLiteral("150");
    edtQtde->setText(qtde);
    QList<ofertas::ResumoOferta> lista;
    if (!leitura(QStringLiteral("Promo"), [&] { lista = sql().ofertas(pLoja, qtde.toInt()); }))
        return;
    cmbOfertas->clear();
    for (const auto &o : lista)
        cmbOfertas->addItem(o.descricao + SeparadorConsulta + TFuncGerais::DataInvToStr(o.inicio) + SeparadorConsulta +
                            TFuncGerais::DataInvToStr(o.fim) + SeparadorConsulta + QString::number(o.id) + SeparadorConsulta +
                            QString::number(o.tipo));
    cmbOfertas->setCurrentIndex(-1);
    cmbOfertas->setFocus();
}

void TfrmOfertasCons::Limpa()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        for (int c = 0; c < StringGrid->ColCount(); ++c)
            StringGrid->setCells(c, r, QString());
    cmbTipo->setCurrentIndex(-1);
    edtDescOferta->clear();
    edtDataIni->clear();
    edtDataFim->clear();
    pId_Oferta = 0;
    limpaEntrada();
    edtRetorno->clear();
}

void TfrmOfertasCons::ColorButton2Click()
{
    Limpa();
    if (cmbOfertas->currentIndex() < 0)
        return;
    const QStringList campos = cmbOfertas->currentText().split(SeparadorConsulta);
    if (campos.size() < 5)
        return;
    edtDescOferta->setText(campos[0]);
    if (const auto d = dataDigitada(campos[1]))
        edtDataIni->setText(d->toString(QStringLiteral("dd/MM/yyyy")));
    if (const auto d = dataDigitada(campos[2]))
        edtDataFim->setText(d->toString(QStringLiteral("dd/MM/yyyy")));
    pId_Oferta = So_Numeros(campos[3]).toInt();
    cmbTipo->setCurrentIndex(campos[4].trimmed().toInt());
    QList<ofertas::ItemGrade> itens;
    if (!leitura(QStringLiteral("TrasPromo"), [&] { itens = sql().itens(pId_Oferta); }))
        return;
    for (int i = 0; i < itens.size(); ++i)
    {
        if (i + 1 >= StringGrid->RowCount())
            StringGrid->setRowCount(i + 2);
        const auto &it = itens[i];
        StringGrid->setRows(i + 1, {it.produto, it.ean, it.descricao, precos::venda(it.promocao),
                                    precos::venda(it.retorno), it.item});
    }
}

void TfrmOfertasCons::btnEditarClick()
{
    if (!Confirma(QStringLiteral("Deseja Alterar a Oferta")))
        return;
    if (cmbLojas->currentIndex() < 0 || pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma Loja"), QStringLiteral("Loja"));
        return;
    }
    if (cmbOfertas->currentIndex() < 0 || pId_Oferta == 0)
    {
        Mensagem(QStringLiteral("Selecione uma Oferta e Depois Confirme"), ofertas::TituloOferta);
        cmbOfertas->setFocus();
        return;
    }
    if (edtDataIni->text().trimmed().size() < 6 || edtDataFim->text().trimmed().size() < 6)
    {
        Mensagem(QStringLiteral("Selecione uma Oferta e Depois Confirme"), ofertas::TituloOferta);
        cmbLojas->setFocus();
        return;
    }
    if (diaFinal() < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Oferta Encontra-se Encerrada"), ofertas::TituloDatas);
        return;
    }
    habilitaEntrada(true);
    edtCodigoBarras->setFocus();
}

bool TfrmOfertasCons::Valida()
{
    if (cmbLojas->currentIndex() < 0 || pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Precos"));
        cmbLojas->setFocus();
        return false;
    }
    if (cmbTipo->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe Tipo de Oferta"), ofertas::TituloOferta);
        return false;
    }
    if (pId_Oferta == 0 || edtDescOferta->text().trimmed().size() < 2)
    {
        Mensagem(QStringLiteral("Selecione a Oferta"), ofertas::TituloOferta);
        cmbOfertas->setFocus();
        return false;
    }
    if (edtDataIni->text().trimmed().size() < 7 || edtDataFim->text().trimmed().size() < 7 || diaInicial().isEmpty() ||
        diaFinal().isEmpty())
    {
        Mensagem(QStringLiteral("As duas Datas Deverão ser Informadas"), ofertas::TituloDatas);
        cmbOfertas->setFocus();
        return false;
    }
    if (diaInicial() > diaFinal())
    {
        Mensagem(QStringLiteral("Data Final deve ser Maior ou Igual a Inicial"), ofertas::TituloDatas);
        return false;
    }
    return true;
}

void TfrmOfertasCons::btcConsOferta()
{
    if (!conferePreInclusao())
        return;
    const QList<int> linhas = poeNaGrade();
    listap = tripa(linhas);
    db::FunctionAnswer resposta;
    const bool rodou = gravacao(QStringLiteral("ins_ofertas_002 Ofertas"),
                                [&] { resposta = sql().acrescenta(cabecalho(), pId_Oferta, listap); });
    if (rodou && resposta)
        Mensagem(QStringLiteral("Gravado c/Sucesso"), QStringLiteral("Inclusão"));
    else
    {
        if (rodou)
            Mensagem(resposta.text, QStringLiteral("Gravar"));
        Mensagem(QStringLiteral("Não foi Possível a Conexão ao Banco de Dados, tente novamente, por favor."),
                 QStringLiteral("Gravar"));
        // nothing was stored: the rows just added go
        for (int i = int(linhas.size()) - 1; i >= 0; --i)
            TFuncGerais::GridDeleteLinha(linhas[i], *StringGrid);
    }
    limpaEntrada();
}

void TfrmOfertasCons::StringGridDblClick()
{
    const int r = StringGrid->Row();
    if (r < 1 || !Confirma(QStringLiteral("Confirma Exclusão da Linha ?")))
        return;
    QString item;
    for (const QChar c : StringGrid->Cells(ColItem, r))
        if (c.isDigit())
            item += c;
    if (item.isEmpty()) // not stored yet
        return;
    db::FunctionAnswer resposta;
    if (!gravacao(QStringLiteral("del_ofertas_001 Ofertas"), [&] { resposta = sql().exclui(item); }))
        return;
    if (!resposta)
    {
        Mensagem(resposta.text, QStringLiteral("Exclusão"));
        return;
    }
    Mensagem(QStringLiteral("Excluído c/Sucesso"), QStringLiteral("Exclusão"));
    TFuncGerais::GridDeleteLinha(r, *StringGrid);
}

void TfrmOfertasCons::btnNovoClick()
{
    if (forms::trazAberta<TfrmOfertasInc>())
        return;
    auto *w = new TfrmOfertasInc(this, m_faces);
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
}

void TfrmOfertasCons::btnDesfazClick()
{
    Limpa();
}

void TfrmOfertasCons::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmOfertasCons::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
