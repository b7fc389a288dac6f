/*
 * Collects a period, a date base and optional store, supplier and bonus filters, and prints the
 * mirror of the notes that match. Btc1Click does the work in one pass: it checks the fields, fills
 * a FiltroPeriodo, asks the database whether the period has notes, has the user confirm and only
 * then prepares the report's query. The supplier fields, the price choice and the helpers that
 * read and print come from the base form. Closing the window releases both connections it uses.
 */
#include "receipt/relatorios/frm_EspelhoNotas.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receipt::relatorios;

TfrmEspelhoNotas::TfrmEspelhoNotas(QWidget *parent, const janelas::MeiosRelatorio &m) : TEspelhoBase(parent, m)
{
    setupUi();
    connect(Btc1, &QPushButton::clicked, this, &TfrmEspelhoNotas::Btc1Click);
    connect(chk1, &QCheckBox::clicked, this, &TfrmEspelhoNotas::chk1Click);
    FormCreate();
    ligaFornecedor();
    OnKeyPress(edt_Inicial, &TfrmEspelhoNotas::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmEspelhoNotas::edt_InicialKeyPress);
    // Only the initial date is also handled on leaving the field; a final date left without Enter
    // reaches Btc1Click as typed.
    OnExit(edt_Inicial, [this](QObject *s) { Datas(s); });
}

TfrmEspelhoNotas::~TfrmEspelhoNotas() = default;

void TfrmEspelhoNotas::setupUi()
{
    setWindowTitle(QStringLiteral("Relatório Entrada NFe - RNF001"));
    setAttribute(Qt::WA_DeleteOnClose);
    montaFornecedor(this);
    Btc1->setText(QStringLiteral("Imprime Relatório"));
    // The order of the items must match the enumerators of DataBase, because Btc1Click casts the
    // chosen index: item 1 becomes Recebimento.
    opRd_Data = new TRadioGroup(QStringLiteral(" Data Base do Relatório "),
                                {QStringLiteral("0 Data de Digitação"), QStringLiteral("1 Data de Recebimento"),
                                 QStringLiteral("2 Data de Emissão")},
                                this);
    opRd_Data->setItemIndex(0);
    edt_Inicial = novoCampoData(this);
    edt_Final = novoCampoData(this);
    chk1 = new QCheckBox(QStringLiteral("Escolhe a Loja ?"), this);
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setEnabled(false);
    cb_Lojas->setMinimumWidth(280);
    lbl1 = new QLabel(QStringLiteral("Se escolhe Loja Estiver Desmarcado, Todas as Lojas Serão Impressas."), this);
    Label2 = new QLabel(QStringLiteral("Se Fornecedor não for Selecionado, todos serão impressos"), this);
    ckBonif = new QCheckBox(QStringLiteral("Somente Bonificações"), this);

    auto *datas = new QGridLayout;
    datas->setHorizontalSpacing(10);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 1);
    datas->addWidget(edt_Inicial, 1, 0);
    datas->addWidget(edt_Final, 1, 1);
    datas->setColumnStretch(2, 1);

    auto *loja = new QHBoxLayout;
    loja->addWidget(chk1);
    loja->addWidget(cb_Lojas, 1);

    auto *forn = new QGridLayout;
    forn->setHorizontalSpacing(10);
    forn->addWidget(janelas::rotulo(QStringLiteral("Filtra Fornecedor"), this), 0, 0);
    forn->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 2);
    forn->addWidget(edt_CnpjFab, 1, 0);
    forn->addWidget(btnConsulta, 1, 1);
    forn->addWidget(edt_RazaoFab, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    layout->addWidget(opRd_Data);
    layout->addLayout(datas);
    layout->addLayout(loja);
    layout->addWidget(lbl1);
    layout->addLayout(forn);
    layout->addWidget(Label2);
    layout->addWidget(ckBonif);
    layout->addWidget(RdVenda);
    layout->addWidget(Btc1);
    resize(640, 560);
}

void TfrmEspelhoNotas::FormShow()
{
    preencheLojas(cb_Lojas, meios().sessao);
}

void TfrmEspelhoNotas::chk1Click()
{
    EscolheLoja(chk1->isChecked());
}

// Unticking drops the selection to -1, so ticking again demands a new choice: Btc1Click refuses to
// go on while the index is negative.
void TfrmEspelhoNotas::EscolheLoja(bool escolhe)
{
    cb_Lojas->setEnabled(escolhe);
    if (escolhe)
    {
        cb_Lojas->setFocus();
        return;
    }
    cb_Lojas->setCurrentIndex(-1);
    Btc1->setFocus();
}

void TfrmEspelhoNotas::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    Datas(Sender);
}

void TfrmEspelhoNotas::Btc1Click()
{
    const QString ini = edt_Inicial->text().trimmed();
    const QString fim = edt_Final->text().trimmed();
    // a field left without Enter is read as Enter reads it (ddmmyy), never as yymmdd
    const auto dIni = dataDigitada(ini);
    const auto dFim = dataDigitada(fim);
    if (ini.size() < 6 || fim.size() < 6 || !dIni || !dFim || *dFim < *dIni)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    FiltroPeriodo f;
    // The bounds keep the cast within the enum: an index of -1, with nothing chosen, becomes 0,
    // Digitacao.
    f.base = DataBase(qBound(0, opRd_Data->ItemIndex(), 2));
    f.ini = TFuncGerais::Dat_Car(*dIni);
    f.fim = TFuncGerais::Dat_Car(*dFim);
    f.somenteBonif = ckBonif->isChecked();
    QString nomeLoja;
    if (chk1->isChecked())
    {
        if (cb_Lojas->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Selecione uma loja."));
            cb_Lojas->setFocus();
            return;
        }
        // Relies on list texts with a two-digit store number, one separator and the name: "03
        // Centro" gives "03" and "Centro". With chk1 unticked f.loja stays empty, which means
        // every store.
        f.loja = cb_Lojas->currentText().left(2);
        nomeLoja = cb_Lojas->currentText().mid(3);
        if (!checaLoja(this, f.loja))
            return;
    }
    // The company name, not the CNPJ, decides whether the filter applies: with a name of two
    // characters or fewer every supplier is printed, even if a CNPJ was typed. So_Numeros keeps
    // the digits, so "12.345" becomes "12345".
    if (edt_RazaoFab->text().trimmed().size() > 2)
        f.cnpj = So_Numeros(edt_CnpjFab->text());

    bool existe = false;
    // The check leaves supplier and note kind aside, so a period whose notes all belong to other
    // suppliers still goes on to the confirmations and the print.
    const bool leu = consulta([&](RelatoriosSql &s) { existe = s.existeNotaNoPeriodo(f); },
                              QStringLiteral("Busca SQL DataModulo1, EspelhoNotas"));
    if (!leu || !existe)
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        close();
        return;
    }
    if (!f.loja.isEmpty() && !Confirma(QStringLiteral("Imprime Somente Notas da Loja ") + nomeLoja + QStringLiteral(" ?")))
        return;
    if (!Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")))
        return;
    // The form closes only after a successful print; otherwise it stays open with its filters for
    // another try.
    if (imprime([&](db::DbQuery &q) { preparaEspelhoPeriodo(q, preco(), f); },
                QStringLiteral("Busca SQL DataModule1R, EspelhoNotas")))
        close();
}

// Both the close() calls in Btc1Click and the window's own close button arrive here, so the
// disconnection needs no other call.
void TfrmEspelhoNotas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TEspelhoBase::closeEvent(event);
}

void TfrmEspelhoNotas::FormClose()
{
    meios().banco.Desconecta();
    relatorios().Desconecta();
}
