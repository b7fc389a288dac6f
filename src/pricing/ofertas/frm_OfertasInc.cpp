#include "pricing/ofertas/frm_OfertasInc.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/ofertas/Comum.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmOfertasInc::TfrmOfertasInc(QWidget *parent, const janelas::Meios &m) : TOfertasPainel(parent, m)
{
    setObjectName(QStringLiteral("frmOfertasInc"));
    setWindowTitle(QStringLiteral("Cadastramento de Ofertas"));
    Btc2 = new TColorButton(QStringLiteral("Grava os Dados em nosso Banco de Dados"), this);
    Btc2->setObjectName(QStringLiteral("Btc2"));
    auto *v = new QVBoxLayout(this);
    v->addLayout(layoutCabecalho());
    v->addLayout(layoutEntrada());
    v->addWidget(StringGrid, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblDica);
    rodape->addStretch(1);
    rodape->addWidget(Btc2);
    v->addLayout(rodape);
    resize(1100, 600);

    connect(cmbLojas, &QComboBox::activated, this, &TOfertasPainel::cmbLojasChange);
    OnKeyPress(edtDataIni, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            edtDataIniKeyPress();
        }
        else
            SoNumeros(s, k);
    });
    OnKeyPress(edtDataFim, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            edtDataFimKeyPress();
        }
        else
            SoNumeros(s, k);
    });
    connect(btcConsulta, &QPushButton::clicked, this, &TfrmOfertasInc::btcConsultaClick);
    connect(Btc2, &QPushButton::clicked, this, &TfrmOfertasInc::Btc2Click);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmOfertasInc::StringGridDblClick);
    FormCreate();
}

TfrmOfertasInc::~TfrmOfertasInc() = default;

void TfrmOfertasInc::FormShow()
{
    carregaLojas();
}

void TfrmOfertasInc::edtDataIniKeyPress()
{
    Datas(edtDataIni);
    if (edtDataIni->text().isEmpty())
        return;
    if (diaInicial() < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Data Menor que Atual"));
        edtDataIni->clear();
    }
}

void TfrmOfertasInc::edtDataFimKeyPress()
{
    Datas(edtDataFim);
    if (edtDataFim->text().isEmpty())
        return;
    if (diaFinal() < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Data Menor que Atual"));
        edtDataFim->clear();
    }
    else if (!diaInicial().isEmpty() && diaFinal() < diaInicial())
    {
        Mensagem(QStringLiteral("Data Final Menor que Inicial"));
        edtDataIni->clear();
        edtDataFim->clear();
    }
}

bool TfrmOfertasInc::Valida()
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
    if (edtDescOferta->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Descreva a Oferta"), ofertas::TituloOferta);
        return false;
    }
    for (QLineEdit *e : {edtDataIni, edtDataFim})
        if (const auto d = dataDigitada(e->text()))
            e->setText(d->toString(QStringLiteral("dd/MM/yyyy")));
    if (edtDataIni->text().trimmed().size() < 7 || edtDataFim->text().trimmed().size() < 7 || diaInicial().isEmpty() ||
        diaFinal().isEmpty())
    {
        Mensagem(QStringLiteral("As duas Datas Deverão ser Informadas"), ofertas::TituloDatas);
        return false;
    }
    if (diaInicial() < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Data Inicial não pode ser Menor que Atual"), ofertas::TituloDatas);
        return false;
    }
    if (diaInicial() > diaFinal())
    {
        Mensagem(QStringLiteral("Data Final deve ser Maior ou Igual a Inicial"), ofertas::TituloDatas);
        edtDataIni->setFocus();
        return false;
    }
    return true;
}

void TfrmOfertasInc::btcConsultaClick()
{
    if (!conferePreInclusao())
        return;
    poeNaGrade();
    limpaEntrada();
}

void TfrmOfertasInc::StringGridDblClick()
{
    const int r = StringGrid->Row();
    if (r < 1 || !Confirma(QStringLiteral("Confirma Exclusão da Linha ?")))
        return;
    TFuncGerais::GridDeleteLinha(r, *StringGrid);
}

void TfrmOfertasInc::Btc2Click()
{
    if (!confereTamanhos())
        return;
    if (!Valida())
        return;
    QList<int> linhas;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(ColProduto, r).isEmpty())
            linhas << r;
    listap = tripa(linhas);
    db::FunctionAnswer resposta;
    if (!gravacao(QStringLiteral("ins_ofertas_001 Ofertas"), [&] { resposta = sql().inclui(cabecalho(), listap); }))
        return;
    if (!resposta)
    {
        Mensagem(resposta.text, QStringLiteral("Ofertas"));
        return;
    }
    Mensagem(QStringLiteral("Gravado com Sucesso"), QStringLiteral("Ofertas"));
    close();
}

void TfrmOfertasInc::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmOfertasInc::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
