/*
 * Two enquiries show the revenue of each terminal on a date. The local one first lists the
 * terminals from their configuration files into the grid, then goes back over the grid rows and
 * reads the cash-event file of each terminal found there. The global one takes the coupon headers
 * in order, sums them while the terminal stays the same and writes the row when it changes. Both
 * put the sum of the terminals in the total field at the end.
 */
#include "pos/relatorios/frm_ConsFatPDV.h"

#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/relatorios/JanelasPdv.h"
#include "pos/relatorios/MovimentoPdv.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace
{
constexpr int LinhasFatPdv = 11;

QString celulaPdv(const QString &pdv)
{
    return QString(10, u' ') + pdv;
}
QString celulaValor(Money v)
{
    return QString(10, u' ') + fontes::mascara(v);
}
// A chain of one store: that store chosen and the focus on the next field.
void umaLoja(QComboBox *lojas, QWidget *proximo)
{
    if (lojas->count() != 1)
        return;
    lojas->setCurrentIndex(0);
    proximo->setFocus();
}
} // namespace

TfrmConsFatPDV::TfrmConsFatPDV(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Faturamento PDVs na Data - Rotina Local"), QStringLiteral("Consulta"),
                      {{"   Nº do PDV", 80}, {"        Última Comunicação Data/Hora", 290}, {"   Faturamento", 100}},
                      LinhasFatPdv, parent, m)
{
    setObjectName(QStringLiteral("frmConsFatPDV"));
    relatorios::escondePdv(m_campos, edt_Pdv);
    FormCreate();
}

TfrmConsFatPDV::~TfrmConsFatPDV() = default;

void TfrmConsFatPDV::showEvent(QShowEvent *event)
{
    TfrmConsultaPdv::showEvent(event);
    umaLoja(cb_Lojas, Btc1);
}

void TfrmConsFatPDV::Btc1Click()
{
    // The date is completed in its field before it is read, and it is read before the check
    // because this check is not given edt_Data.
    fontes::entraData(this, edt_Data);
    const QString data = fontes::dataInvertida(edt_Data->text());
    auto f = fontes::checa(this, m_faces.leituras, {cb_Lojas, nullptr, nullptr, edt_Gravacao},
                           {.pdv = fontes::Passos::Pdv::Nenhum,
                            .semConfig = QStringLiteral("Não encontrei Arquivo de PDVs nessa Rede Interna")});
    if (!f)
        return;
    // These shared values must be set before the listing below, which searches pGravacao.
    pCnpj_Loja = f->cnpj;
    pLeitura = f->leitura;
    pGravacao = f->gravacao;
    limpaGrade();

    // the terminals that left a configuration file, in name order
    QStringList configs = fontes::listaPasta(pGravacao, QStringLiteral("Config_Tarvela-"));
    // All paths lie in the same folder, so sorting them whole sorts them by file name, and so by
    // terminal.
    std::sort(configs.begin(), configs.end());
    int linha = 1;
    for (const QString &caminho : configs)
    {
        const QFileInfo info(caminho);
        // The prefix "Config_Tarvela-" is 15 characters long, so "Config_Tarvela-003" gives "003".
        StringGrid1->setCells(0, linha, celulaPdv(info.fileName().mid(15, 3)));
        StringGrid1->setCells(1, linha, QString(20, u' ') + info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        ++linha;
        // The grid starts with 11 rows and grows by one per terminal from the eighth on: eight
        // files make it 12, so rows stay free below the list.
        if (linha >= 9)
            StringGrid1->setRowCount(StringGrid1->RowCount() + 1);
    }
    if (configs.isEmpty())
    {
        Mensagem(QStringLiteral("Não Achei Nenhum Arquivo de Comunicação"));
        return;
    }

    // The check returned without a date, so it is filled in before pasta() is asked for the
    // folder.
    f->data = data;
    const QString pasta = f->pasta();
    Money total;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        // The cell holds the terminal behind ten blanks, hence the trim; rows past the last
        // terminal are empty and are skipped.
        const QString pdv = StringGrid1->Cells(0, r).trimmed();
        if (pdv.isEmpty() || data.isEmpty())
            continue;
        bool faltou = false;
        const auto linhas = fontes::leArquivo(this, pasta, recepcao::nomeFlash(data, pdv), &faltou);
        // A terminal without a file for the date keeps its row with an empty revenue cell, while
        // any other failed read stops here and leaves the total field unset.
        if (faltou)
            continue;
        if (!linhas)
            return;
        const Money v = relatorios::faturamento(*linhas);
        StringGrid1->setCells(2, r, celulaValor(v));
        total += v;
    }
    edt_Tot->setText(fontes::mascara(total));
}

TfrmConsFatPDVG::TfrmConsFatPDVG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Faturamento PDVs na Data - Rotina Global, todas as lojas"),
                      QStringLiteral("Consulta"), {{"     Número do PDV", 160}, {"      Faturamento", 260}},
                      LinhasFatPdv, parent, m)
{
    setObjectName(QStringLiteral("frmConsFatPDVG"));
    relatorios::escondePdv(m_campos, edt_Pdv);
    FormCreate();
}

TfrmConsFatPDVG::~TfrmConsFatPDVG() = default;

void TfrmConsFatPDVG::showEvent(QShowEvent *event)
{
    TfrmConsultaPdv::showEvent(event);
    umaLoja(cb_Lojas, edt_Data);
}

void TfrmConsFatPDVG::Btc1Click()
{
    const auto f = checa({.pdv = fontes::Passos::Pdv::Nenhum, .local = false});
    if (!f)
        return;
    limpaGrade();
    QStringList registros;
    if (!fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, QString(), &registros))
        return;
    // The first group is opened by the first record whatever its kind, so the list must not be
    // empty.
    QString atual = fontes::campo(registros.first(), 3);
    Money doPdv;
    Money total;
    int linha = 1;
    for (const QString &r : registros)
    {
        const QList<QStringView> c = fontes::campos(r);
        // A field past the end of a short record reads as empty, so such a record fails the "0000"
        // test below and is ignored.
        const auto campo = [&c](int n) { return n < c.size() ? c[n].trimmed().toString() : QString(); };
        if (campo(8) == u"0000" && campo(9) != u"C")
        {
            const Money v = fontes::valor(campo(4));
            // With 10,00 and 5,00 for terminal 001 and then 7,00 for 002, the third coupon writes
            // 15,00 in row 1 and starts the next sum at 7,00; the code after the loop writes row
            // 2, and the total is 22,00. As cancelled coupons never get here, a later terminal
            // that has no others gets no row.
            if (campo(3) != atual)
            {
                fontes::garante(StringGrid1, linha);
                StringGrid1->setCells(0, linha, celulaPdv(atual));
                StringGrid1->setCells(1, linha, celulaValor(doPdv));
                atual = campo(3);
                doPdv = v;
                ++linha; // more than ten terminals: the grid grows instead of losing them
            }
            else
                doPdv += v;
            total += v;
        }
    }
    // the last terminal: its revenue cell stays empty when nothing was sold
    fontes::garante(StringGrid1, linha);
    StringGrid1->setCells(0, linha, celulaPdv(atual));
    if (!doPdv.isZero())
        StringGrid1->setCells(1, linha, celulaValor(doPdv));
    edt_Tot->setText(fontes::mascara(total));
}
