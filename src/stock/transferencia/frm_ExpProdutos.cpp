/*
 * Exports the products changed in the last 30, 60 or 90 days, and their store rows, to two text
 * files in a folder the user types. The button handler checks the folder, fixes one cut-off date
 * and runs exporta twice, so both files cover the same period; the window then closes. Each run
 * opens its own query, turns the rows into lines for the file and the on-screen box, and puts the
 * file in place only when it is complete.
 */
#include "stock/transferencia/frm_ExpProdutos.h"

#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/Relogio.h"
#include "stock/transferencia/dados/ExpProdutos.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace
{
QPlainTextEdit *memo(QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setReadOnly(true);
    // Each line of the file stays one line on screen, however wide.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// Carries the file error's text out of the write step, whose lambda returns nothing.
struct ErroArquivo : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace

TfrmExpProdutos::TfrmExpProdutos(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    connect(btc_Gera, &QPushButton::clicked, this, &TfrmExpProdutos::btc_GeraClick);
}

TfrmExpProdutos::~TfrmExpProdutos() = default;

void TfrmExpProdutos::setupUi()
{
    setObjectName(QStringLiteral("frmExpProdutos"));
    setWindowTitle(QStringLiteral("Exportação Produtos / ProdExt"));
    // Qt deletes the window once it is closed, so it must be created with new and not used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 600);
    auto *principal = new QVBoxLayout(this);
    // The order of these entries is the index into `dias` in btc_GeraClick.
    Rd_Dias = new TRadioGroup(QStringLiteral("Selecione o Período"),
                              {QStringLiteral("30 Dias Um mês"), QStringLiteral("60 Dias Dois meses"),
                               QStringLiteral("90 Dias Três meses")},
                              this);
    Rd_Dias->setItemIndex(0);
    principal->addWidget(Rd_Dias);
    auto *pasta = new QGridLayout;
    edtPasta = new QLineEdit(this);
    btc_Gera = new QPushButton(QStringLiteral("Gera Arquivos na Pasta"), this);
    pasta->addWidget(janelas::rotulo(QStringLiteral("Local p/Exportação"), this), 0, 0);
    pasta->addWidget(edtPasta, 1, 0);
    pasta->addWidget(btc_Gera, 1, 1);
    pasta->addWidget(new QLabel(QStringLiteral("por Exemplo: /mnt/servidor/gravacao/"), this), 2, 0);
    principal->addLayout(pasta);
    auto *memos = new QGridLayout;
    mImp = memo(this);
    mImp1 = memo(this);
    lblProd = new QLabel(QStringLiteral("0"), this);
    lblProdExt = new QLabel(QStringLiteral("0"), this);
    memos->addWidget(janelas::rotulo(QStringLiteral("Produtos"), this), 0, 0);
    memos->addWidget(lblProd, 0, 1, Qt::AlignRight);
    memos->addWidget(mImp, 1, 0, 1, 2);
    memos->addWidget(janelas::rotulo(QStringLiteral("ProdExt"), this), 2, 0);
    memos->addWidget(lblProdExt, 2, 1, Qt::AlignRight);
    memos->addWidget(mImp1, 3, 0, 1, 2);
    principal->addLayout(memos, 1);
}

void TfrmExpProdutos::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmExpProdutos::btc_GeraClick()
{
    QString pasta = edtPasta->text().trimmed();
    // An empty folder would mean the program's own working folder: refused like a missing one.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
    {
        Mensagem(QStringLiteral("Pasta ") + pasta + QStringLiteral(" Não Existe"));
        return;
    }
    // exporta joins folder and file name as plain text, so "/mnt/x" has to become "/mnt/x/" first.
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    pPasta = pasta;
    edtPasta->setEnabled(false);
    btc_Gera->setEnabled(false);
    static const int dias[] = {30, 60, 90};
    // An index of -1 is bounded to 0, so 30 days apply. On 31 March 2024 that gives 1 March,
    // "240301".
    m_corte = TFuncGerais::Dat_Car(relogio::hoje().addDays(-dias[qBound(0, Rd_Dias->ItemIndex(), 2)]));
    exporta(QStringLiteral("Produtos"));
    exporta(QStringLiteral("ProdExt"));
    close();
}

// No rows also gives false: the label keeps its "0" and a file from an earlier run stays as it
// was.
bool TfrmExpProdutos::exporta(const QString &operacao)
{
    const bool produtos = operacao == u"Produtos";
    expprodutos::Consulta consulta(meios().banco.conexao());
    // A reference cannot be bound later, so the lambda hands the open query out through this
    // pointer, followed only after passoBanco has answered true.
    db::DbQuery *aberta = nullptr;
    if (!janelas::conecta(this, [](const db::DbError &) { return janelas::semLeitura(); }) ||
        !janelas::passoBanco(this, janelas::semLeitura(), [&] { aberta = &consulta.abre(produtos, m_corte); }))
        return false;
    db::DbQuery &q = *aberta;
    // Also finds the last line below: with 3 rows, the one whose RecNo is 3 is passed as `ultima`.
    const int n = q.RecordCount();
    if (n == 0)
    {
        q.Close();
        return false;
    }
    (produtos ? lblProd : lblProdExt)->setText(QString::number(n));
    QPlainTextEdit *m = produtos ? mImp : mImp1;
    const QString nome = produtos ? QStringLiteral("Produtos.Txt") : QStringLiteral("ProdExt.Txt");
    const auto falha = [&operacao](const QString &erro) -> janelas::Falha
    {
        return {.local = QStringLiteral("Erro Produtos ") + operacao + u' ' + erro,
                .texto = QStringLiteral("Erro ") + operacao,
                .titulo = {},
                .desconecta = false,
                .textoRegistro = QString()};
    };
    const bool ok = janelas::passoFalivel(
        this, falha,
        [&]
        {
            // Written under a temporary name and renamed only when whole: a failure leaves the old file in place.
            QSaveFile arquivo(pPasta + nome);
            if (!arquivo.open(QIODevice::WriteOnly))
                throw ErroArquivo(arquivo.errorString().toStdString());
            QStringList linhas;
            linhas.reserve(n);
            for (q.First(); !q.Eof(); q.Next())
            {
                const QString linha =
                    produtos ? expprodutos::linhaProduto(q, q.RecNo() == n) : expprodutos::linhaLoja(q);
                linhas << linha;
                // The file takes Windows-1252 bytes and CR LF line ends, while the box gets the
                // unencoded lines joined with a plain line feed.
                arquivo.write(codepage::encode(linha + QStringLiteral("\r\n"), CodePage::Windows1252));
            }
            m->setPlainText(linhas.join(u'\n'));
            // QSaveFile remembers a failed write and makes commit answer false, so the writes
            // above need no test of their own.
            if (!arquivo.commit())
                throw ErroArquivo(arquivo.errorString().toStdString());
        });
    q.Close();
    // Told only for ProdExt, the second file, just before btc_GeraClick closes the window.
    if (ok && !produtos)
        Mensagem(QStringLiteral("ProdExt.Txt foi Gerado. Press ENTER p/Encerrar"));
    return ok;
}
