#include "invoicing/issuing/frm_ParcelamentoR.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "receipt/dados/CamposNota.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{
const QString TituloEntrada = QStringLiteral("Entrada de Dados");
const QString TituloVencimento = QStringLiteral("Data de Vencimento");
const QString TituloCadastramento = QStringLiteral("Cadastramento de Vencimentos");

QString doisDigitos(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString inversa(const QString &data)
{
    return TFuncGerais::Dat_Car(br::parseDate(data).value_or(QDate()));
}
} // namespace

TfrmParcelamentoR::TfrmParcelamentoR(QWidget *parent, const janelas::MeiosJanela &m) : TDialogoEmissao(parent, m)
{
    setupUi();
    FormCreate();
    OnKeyPress(edt_Vencimento, &TfrmParcelamentoR::edt_VencimentoKeyPress);
    OnKeyPress(edt_Valor, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edt_Parcelas, [this](QObject *s, QChar &k)
               {
                   SoNumeros(s, k);
                   edt_ParcelasKeyPress(s, k);
               });
}

TfrmParcelamentoR::TfrmParcelamentoR(const NotaAParcelar &nota, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmParcelamentoR(parent, m)
{
    edt_Loja->setText(nota.loja);
    edt_CnpjFab->setText(nota.cnpj);
    edt_RazaoFab->setText(nota.razaoSocial);
    edt_Nota->clear();
    edt_Serie->clear();
    cmb_Pg->setCurrentIndex(nota.pagamento);
    edt_TotalNota->setText(nota.total);
    edt_Parcelas->setText(QStringLiteral("1"));
    edt_Emissao->setText(br::formatDate(relogio::hoje()));
    edt_Recebimento->clear();
}

TfrmParcelamentoR::~TfrmParcelamentoR() = default;

void TfrmParcelamentoR::setupUi()
{
    setObjectName(QStringLiteral("frmParcelamentoR"));
    setWindowTitle(QStringLiteral("Parcelamento de Títulos a Receber"));
    // Left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    const auto campo = [this, g](QLineEdit *&e, const char *nome, const char *rotulo, int linha, int coluna,
                                 int largura, bool habilitado)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(habilitado);
        if (rotulo)
            g->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), linha, coluna, 1, largura);
        g->addWidget(e, linha + 1, coluna, 1, largura);
    };
    campo(edt_Loja, "edt_Loja", "Loja", 0, 0, 2, false);
    campo(edt_CnpjFab, "edt_CnpjFab", "Cnpj/Cpf", 0, 2, 2, false);
    campo(edt_RazaoFab, "edt_RazaoFab", "Razão Social", 0, 4, 4, false);
    campo(edt_Nota, "edt_Nota", "Nota", 2, 0, 2, false);
    campo(edt_Serie, "edt_Serie", "Série", 2, 2, 1, false);
    g->addWidget(janelas::rotulo(QStringLiteral("Pagamento"), this), 2, 3, 1, 2);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->setObjectName(QStringLiteral("cmb_Pg"));
    cmb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    cmb_Pg->setEnabled(false);
    g->addWidget(cmb_Pg, 3, 3, 1, 2);
    campo(edt_TotalNota, "edt_TotalNota", "Total da Nota", 2, 5, 2, false);
    campo(edt_Parcelas, "edt_Parcelas", "Parcelas", 2, 7, 1, true);
    TFormBase::setMaxLength(edt_Parcelas, 2);
    campo(edt_Emissao, "edt_Emissao", nullptr, 4, 0, 1, false);
    campo(edt_Recebimento, "edt_Recebimento", nullptr, 4, 1, 1, false);
    edt_Emissao->hide();
    edt_Recebimento->hide();
    campo(edt_Parcela, "edt_Parcela", "Parcela", 6, 0, 1, false);
    TFormBase::setMaxLength(edt_Parcela, 2);
    campo(edt_Vencimento, "edt_Vencimento", "Vencimento", 6, 1, 2, true);
    TFormBase::setMaxLength(edt_Vencimento, 10);
    campo(edt_Valor, "edt_Valor", "Valor", 6, 3, 2, true);
    campo(edt_Digitado, "edt_Digitado", "Valor Digitado", 6, 5, 2, false);
    campo(edt_DescBoleto, "edt_DescBoleto", "Desconto Boleto", 6, 7, 1, false);
    for (QLineEdit *e : {edt_TotalNota, edt_Valor, edt_Digitado, edt_DescBoleto})
        e->setAlignment(Qt::AlignRight);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    StringGrid->setFixedCols(1);
    StringGrid->setRowCount(12);
    janelas::montaTitulos(StringGrid, {{"   Parcela", 80}, {"     Vencimento", 140}, {"    Valor Parcela", 140}});
    StringGrid->setMinimumHeight(200);
    StringGrid->setEditable(false);
    raiz->addWidget(StringGrid, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [this, botoes](QPushButton *&b, const char *nome, const char *texto)
    {
        b = new TColorButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(Btn_Inclui, "Btn_Inclui", "Inclui na Grade");
    botao(ColorButton1, "ColorButton1", "Limpa Lançamentos");
    botao(Btn_Grava, "Btn_Grava", "Grava Parcelas e Retona");
    botao(ColorButton2, "ColorButton2", "Abandona Procedimento");
    raiz->addLayout(botoes);
    connect(Btn_Inclui, &QPushButton::clicked, this, &TfrmParcelamentoR::Btn_IncluiClick);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmParcelamentoR::ColorButton1Click);
    connect(Btn_Grava, &QPushButton::clicked, this, &TfrmParcelamentoR::Btn_GravaClick);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmParcelamentoR::ColorButton2Click);
}

void TfrmParcelamentoR::FormShow()
{
    edt_Parcela->setText(QStringLiteral("01"));
    edt_Valor->setEnabled(true);
    edt_Valor->setText(edt_TotalNota->text());
    if (cmb_Pg->currentIndex() == 0)
    {
        edt_Parcelas->setEnabled(false);
        edt_Vencimento->setFocus();
    }
    else
    {
        edt_Parcelas->setEnabled(true);
        edt_Parcelas->setFocus();
    }
    pParcela = 1;
}

void TfrmParcelamentoR::edt_ParcelasKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        edt_Vencimento->setFocus();
}

QString TfrmParcelamentoR::normalizaData(const QString &texto)
{
    QString d = texto.trimmed();
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QString data = d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4);
    return br::parseDate(data) && d.size() == 8 ? data : QString();
}

void TfrmParcelamentoR::edt_VencimentoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString texto = edt_Vencimento->text().trimmed();
    const auto recusa = [this](const QString &msg)
    {
        Mensagem(msg, TituloEntrada);
        edt_Vencimento->clear();
    };
    if (!texto.isEmpty() && texto.size() <= 5)
        return recusa(QStringLiteral("Data Inválida"));
    const QString data = normalizaData(texto);
    if (data.isEmpty())
        return recusa(QStringLiteral("Data Inválida"));
    const QDate dia = *br::parseDate(data);
    if (dia < relogio::hoje())
        return recusa(QStringLiteral("Data Inválida, Vencimento menor que Data Atual"));
    edt_Vencimento->setText(br::formatDate(dia));
}

void TfrmParcelamentoR::Btn_IncluiClick()
{
    edt_Parcela->setText(doisDigitos(pParcela));
    const Money valor = receipt::valorDe(edt_Valor->text());
    if (!(valor > Money()))
    {
        Mensagem(QStringLiteral("Informe o Valor da Parcela"), QStringLiteral("Valor da Parcela"));
        return edt_Valor->setFocus();
    }
    if (valor > receipt::valorDe(edt_TotalNota->text()))
    {
        Mensagem(QStringLiteral("Valor da Parcela Superior ao Total"), QStringLiteral("Total da Parcela Incoerente"));
        return edt_Valor->setFocus();
    }
    // A date typed without Enter is read as Enter would read it.
    const QString data = edt_Vencimento->text().trimmed().size() > 5 ? normalizaData(edt_Vencimento->text()) : QString();
    if (data.isEmpty())
    {
        Mensagem(QStringLiteral("Digite Corretamente a Data de Vencimento"), TituloVencimento);
        return edt_Vencimento->setFocus();
    }
    edt_Vencimento->setText(data);
    const QString nova = inversa(data);
    if (nova < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Vencimento Anterior a Data Atual"), TituloVencimento);
        if (!Confirma(QStringLiteral("Confirma a Informação ?")))
            return edt_Vencimento->setFocus();
    }
    Money soma = valor;
    for (int i = 1; i < StringGrid->RowCount(); ++i)
    {
        if (StringGrid->Cells(1, i).trimmed().size() <= 5)
            continue;
        if (nova < inversa(StringGrid->Cells(1, i)))
        {
            Mensagem(QStringLiteral("Vencimento Atual não pode Ser Menor que Anterior"), QStringLiteral("Vencimento Parcela"));
            return edt_Vencimento->setFocus();
        }
        soma += receipt::valorDe(StringGrid->Cells(2, i));
    }
    edt_Digitado->setText(br::formatMoney(soma));

    int linha = -1;
    for (int i = 1; i < StringGrid->RowCount() && linha < 0; ++i)
    {
        bool numero = false;
        StringGrid->Cells(0, i).trimmed().toInt(&numero);
        if (!numero)
            linha = i;
    }
    if (linha < 0)
    {
        StringGrid->setRowCount(StringGrid->RowCount() + 1);
        linha = StringGrid->RowCount() - 1;
    }
    StringGrid->setCells(0, linha, edt_Parcela->text());
    StringGrid->setCells(1, linha, edt_Vencimento->text());
    StringGrid->setCells(2, linha, TFuncGerais::So_Numerosv(edt_Valor->text()));

    edt_Vencimento->clear();
    edt_Valor->clear();
    ++pParcela;
    edt_Parcela->setText(doisDigitos(pParcela));
    // An empty count reads 0.
    if (edt_Parcelas->text().trimmed().toInt() < pParcela)
        Btn_Grava->setFocus();
    else
        edt_Vencimento->setFocus();
}

void TfrmParcelamentoR::limpaParcelas()
{
    for (int i = 1; i < StringGrid->RowCount(); ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid->setCells(c, i, QString());
    pParcela = 1;
    edt_Digitado->clear();
    edt_DescBoleto->clear();
}

void TfrmParcelamentoR::ColorButton1Click()
{
    if (!Confirma(QStringLiteral("Limpa os Lançamentos na Grade?")))
        return;
    limpaParcelas();
    edt_Parcela->setText(QStringLiteral("01"));
    edt_Vencimento->setFocus();
}

void TfrmParcelamentoR::Btn_GravaClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    TestaFechamento();
    if (result() != QDialog::Accepted)
        edt_Vencimento->setFocus();
}

void TfrmParcelamentoR::TestaFechamento()
{
    int contadas = 0;
    Money soma;
    for (int i = 1; i < StringGrid->RowCount(); ++i)
    {
        const Money v = receipt::valorDe(StringGrid->Cells(2, i));
        if (v > Money())
            ++contadas;
        soma += v;
    }
    const int informadas = edt_Parcelas->text().trimmed().toInt();
    if (contadas < informadas)
        Mensagem(QStringLiteral("Você digitou números de Parcelas menor que o Informado"), TituloCadastramento);
    if (informadas < contadas)
    {
        Mensagem(QStringLiteral("Você digitou números de Parcelas maior que o Informado"), TituloCadastramento);
        Mensagem(QStringLiteral("Limpe os Lançamentos e Redigite"), QStringLiteral("Lançamento de Parcelas"));
    }
    const Money diferenca = receipt::valorDe(edt_TotalNota->text()) - soma;
    if (diferenca < Money())
    {
        Mensagem(QStringLiteral("Você digitou Valores Superiores ao da Nota"), TituloCadastramento);
        edt_Vencimento->setFocus();
    }
    else if (diferenca > Money())
    {
        edt_DescBoleto->setText(br::formatMoney(diferenca));
        Mensagem(QStringLiteral("Você digitou Valores Inferiores ao da Nota"), TituloCadastramento);
        edt_Vencimento->setFocus();
    }
    else
    {
        setResult(QDialog::Accepted);
        done(QDialog::Accepted);
    }
}

void TfrmParcelamentoR::ColorButton2Click()
{
    limpaParcelas();
    done(QDialog::Rejected);
}

void TfrmParcelamentoR::FormClose()
{
}
