/*
 * Prints the mirror of a single received note chosen by supplier, number and series. Btc1Click
 * joins the three fields into the note key, looks up the note's store to learn whether the note
 * exists, asks for confirmation and only then prints. The supplier fields, the query step and the
 * printing come from TEspelhoBase; this window adds the number and series and the statement for
 * one note.
 */
#include "receipt/relatorios/frm_UnicaNota.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receipt::relatorios;

TfrmUnicaNota::TfrmUnicaNota(QWidget *parent, const janelas::MeiosRelatorio &m) : TEspelhoBase(parent, m)
{
    setupUi();
    connect(Btc1, &QPushButton::clicked, this, &TfrmUnicaNota::Btc1Click);
    FormCreate();
    ligaFornecedor();
    // The key is joined from these texts as they stand, so whatever RotZer leaves in a field on
    // exit is what gets searched.
    for (QLineEdit *e : {edt_Nota, edt_Serie})
    {
        setNumbersOnly(e);
        OnExit(e, [this](QObject *s) { RotZer(s); });
    }
}

TfrmUnicaNota::~TfrmUnicaNota() = default;

void TfrmUnicaNota::setupUi()
{
    setWindowTitle(QStringLiteral("Imprime Espelho de Única Nota - RNF001 b"));
    // Qt deletes the window once it closes, so it must be created with new, and a pointer kept by
    // the caller is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    montaFornecedor(this);
    Btc1->setText(QStringLiteral("Imprime Nota"));
    edt_Nota = new QLineEdit(this);
    edt_Nota->setObjectName(QStringLiteral("edt_Nota"));
    setMaxLength(edt_Nota, 9);
    edt_Nota->setFixedWidth(110);
    edt_Serie = new QLineEdit(this);
    edt_Serie->setObjectName(QStringLiteral("edt_Serie"));
    setMaxLength(edt_Serie, 3);
    edt_Serie->setFixedWidth(60);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 2);
    g->addWidget(edt_CnpjFab, 1, 0);
    g->addWidget(btnConsulta, 1, 1);
    g->addWidget(edt_RazaoFab, 1, 2);
    auto *nota = new QGridLayout;
    nota->setHorizontalSpacing(10);
    nota->addWidget(janelas::rotulo(QStringLiteral("Número Nota"), this), 0, 0);
    nota->addWidget(janelas::rotulo(QStringLiteral("Série"), this), 0, 1);
    nota->addWidget(edt_Nota, 1, 0);
    nota->addWidget(edt_Serie, 1, 1);
    nota->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addLayout(g);
    layout->addLayout(nota);
    layout->addWidget(RdVenda);
    layout->addWidget(Btc1);
    resize(620, 300);
}

// The key is supplier, number, series, in that order and without separators. With both note fields
// full it has 14 + 9 + 3 = 26 characters; a shorter field shortens the key.
void TfrmUnicaNota::Btc1Click()
{
    // the look-up gives a person's CPF in 11 digits; the note key keeps it padded to 14
    const QString idNf = fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
    // Stays empty when no note has this key. The store is used only as proof that the note exists,
    // and a failed query ends in the same message as a missing note.
    std::optional<QString> loja;
    const bool leu = consulta([&](RelatoriosSql &s) { loja = s.lojaDaNota(idNf); },
                              QStringLiteral("Busca SQL DataModulo1, Nota"));
    if (!leu || !loja)
    {
        Mensagem(QStringLiteral("Nota Fiscal não Encontrada"), QStringLiteral("Acesso ao Banco NFe"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")))
        return;
    // The statement is prepared only when imprime calls back with its query. The key is captured
    // by reference, so the callback must not be kept beyond this click.
    imprime([&](db::DbQuery &q) { preparaEspelhoNota(q, preco(), idNf); },
            QStringLiteral("Erro DataModulo1R, Select UnicaNota"));
}
