/*
 * Two enquiries spread a date's sales over hour bands and show a row per terminal, then a total
 * row. The local one reads one cash-event file per terminal and lets somaFaixas add it up; the
 * global one walks the stored coupon records and closes a row whenever the terminal changes. Both
 * check the fields first, keep one Bandas for the current terminal and one for the totals, and
 * build their rows with the same helper.
 */
#include "pos/relatorios/frm_ConsFaixa.h"

#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/relatorios/JanelasPdv.h"
#include "pos/relatorios/MovimentoPdv.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMap>

using relatorios::Bandas;

namespace
{
constexpr int LinhasFaixa = 9;

// Eleven columns: the terminal and the ten bands.
janelas::ColunaGrade coluna(int i)
{
    // Column 0 is the terminal, so band i - 1 stands in column i: column 1 shows Faixas[0] and
    // column 10 shows Faixas[9].
    return i == 0 ? janelas::ColunaGrade{"  PDV", 50} : janelas::ColunaGrade{relatorios::Faixas[i - 1].titulo, 86};
}

QStringList fila(const QString &primeira, const Bandas &b)
{
    QStringList out{primeira};
    for (Money v : b)
        out << fontes::mascara(v);
    return out;
}

// The cash-event file of each terminal of the date folder, in name order: the ".Log", or its ".Arq" copy only when
// the ".Log" is missing, so a copy beside it is not counted twice.
QMap<QString, QString> arquivosFlash(const QString &pasta, const QString &data)
{
    QMap<QString, QString> porPdv;
    for (const QString &caminho : fontes::listaPasta(pasta, QStringLiteral("Flash-") + data + u'-'))
    {
        const QString nome = QFileInfo(caminho).fileName();
        // The positions follow from the name: "Flash-" takes 6 characters, a yymmdd date 6 and the
        // dash 1, so the terminal is at 13 to 15, the dot at 16 and the extension at 17 to 19, 20
        // in all.
        const QString pdv = nome.mid(13, 3);
        if (nome.size() != 20 || nome.at(16) != u'.')
            continue;
        const QString ext = nome.mid(17);
        // A ".Log" replaces an entry made earlier by its ".Arq", so the outcome does not depend on
        // the order of the listing.
        if (ext.compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0)
            porPdv[pdv] = nome;
        else if (ext.compare(QLatin1String("Arq"), Qt::CaseInsensitive) == 0 && !porPdv.contains(pdv) &&
                 !carga::existe(pasta, recepcao::nomeFlash(data, pdv)))
            porPdv[pdv] = nome;
    }
    return porPdv;
}
} // namespace

TfrmConsFaixa::TfrmConsFaixa(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Vendas p/Faixa Horária na Data - Rotina Local"),
                      QStringLiteral("Consulta"),
                      {coluna(0), coluna(1), coluna(2), coluna(3), coluna(4), coluna(5), coluna(6), coluna(7),
                       coluna(8), coluna(9), coluna(10)},
                      LinhasFaixa, parent, m)
{
    setObjectName(QStringLiteral("frmConsFaixa"));
    relatorios::escondePdv(m_campos, edt_Pdv);
    resize(1010, 560); // the eleven columns whole
    FormCreate();
}

TfrmConsFaixa::~TfrmConsFaixa() = default;

void TfrmConsFaixa::Btc1Click()
{
    const auto f = checa({.pdv = fontes::Passos::Pdv::Nenhum,
                          .semConfig = QStringLiteral("Não encontrei Arquivo de Sangrias nessa Rede Interna")});
    if (!f)
        return;
    limpaGrade();
    Bandas totais{};
    Money total;
    int linha = 1;
    const QString pasta = f->pasta();
    const QMap<QString, QString> arquivos = arquivosFlash(pasta, f->data);
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
    {
        bool faltou = false;
        const auto linhas = fontes::leArquivo(this, pasta, it.value(), &faltou);
        // A file that is gone by now just leaves its terminal out; any other failed read ends the
        // enquiry before the total row is written.
        if (faltou)
            continue;
        if (!linhas)
            return;
        Bandas doPdv{};
        // doPdv starts afresh for each terminal, while `total` is handed on from file to file and
        // so builds the store's total.
        relatorios::somaFaixas(*linhas, doPdv, total);
        StringGrid1->setRows(linha, fila(it.key(), doPdv));
        for (int k = 0; k < relatorios::NumFaixas; ++k)
            totais[k] += doPdv[k];
        // from the seventh terminal on one row more, so the total row always fits
        if (linha + 2 > 8)
            StringGrid1->setRowCount(StringGrid1->RowCount() + 1);
        ++linha;
    }
    StringGrid1->setRows(linha, fila(QStringLiteral("Total"), totais));
    edt_Tot->setText(fontes::mascara(total));
}

TfrmConsFaixaG::TfrmConsFaixaG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Vendas p/Faixa Horária na Global, todas as lojas"),
                      QStringLiteral("Consulta"),
                      {coluna(0), coluna(1), coluna(2), coluna(3), coluna(4), coluna(5), coluna(6), coluna(7),
                       coluna(8), coluna(9), coluna(10)},
                      LinhasFaixa, parent, m)
{
    setObjectName(QStringLiteral("frmConsFaixaG"));
    relatorios::escondePdv(m_campos, edt_Pdv);
    resize(1010, 560); // the eleven columns whole
    FormCreate();
}

TfrmConsFaixaG::~TfrmConsFaixaG() = default;

void TfrmConsFaixaG::Btc1Click()
{
    const auto f = checa({.pdv = fontes::Passos::Pdv::Nenhum, .local = false});
    if (!f)
        return;
    QStringList registros;
    if (!fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, QString(), &registros))
        return;
    limpaGrade();
    Bandas doPdv{};
    Bandas totais{};
    Money total;
    // The first record opens the first group, so `registros` must hold at least one record here.
    QString atual = fontes::campo(registros.first(), 3);
    // Ends as the row of the total: eight terminals leave it at 9, which gives the grid 10 rows
    // counting row 0.
    int linha = 1;
    QList<QStringList> grade;
    // Closes the current terminal: its row is queued, its bands go into the totals and the bands
    // are emptied for the next. The loop calls it on a change of terminal, and one more call after
    // the loop closes the last.
    const auto fechaPdv = [&]
    {
        grade.append(fila(atual, doPdv));
        for (int k = 0; k < relatorios::NumFaixas; ++k)
            totais[k] += doPdv[k];
        doPdv = Bandas{};
        ++linha;
    };
    for (const QString &r : registros)
    {
        const QList<QStringView> c = fontes::campos(r);
        // Coupon headers carry "0000" in field 8 and a cancelled one "C" in field 9. The size test
        // must stay first, as it guards the indexes used from here on.
        if (c.size() < 10 || c[8].trimmed() != u"0000" || c[9].trimmed() == u"C")
            continue;
        const QString pdv = c[3].trimmed().toString();
        // A change of terminal is the only sign that a group has ended, so the records of one
        // terminal must come together; if they were mixed, it would get several rows.
        if (pdv != atual)
        {
            fechaPdv();
            atual = pdv;
        }
        const QStringView hora = c[2].trimmed();
        const Money v = fontes::valor(c[4].toString());
        total += v;
        // The colon is skipped: "14:35" becomes "1435". An hour outside the bands gives a negative
        // index, and such a sale counts in the total field but in no column.
        const int k = relatorios::faixaDe(hora.mid(0, 2).toString() + hora.mid(3, 2).toString());
        if (k >= 0)
            doPdv[k] += v;
    }
    fechaPdv();
    grade.append(fila(QStringLiteral("Total"), totais));
    // the grid keeps one empty row below the total while six terminals fit, and grows by one per terminal after
    StringGrid1->setRowCount(std::max(LinhasFaixa, linha + 1));
    fontes::enche(StringGrid1, 1, grade);
    edt_Tot->setText(fontes::mascara(total));
}
