/*
 * Shows coupons as receipts in a grid, taken either from one terminal's coupon file or from the
 * stored coupon records. Both Btc1Click methods check the fields with checa, clear the grid and
 * walk the lines in order, because the total read from a coupon's header is needed again at its
 * later 9997 line. The file version can narrow the list to one coupon; the stored version lists
 * what its query returns. Both use the same row writers, so the two receipts look alike, and both
 * leave cancelled coupons out of the sum in edt_Tot.
 */
#include "pos/consultas/frm_ConsCupons.h"

#include "core/VarGlobais.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "platform/ui/StringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace consultas
{
// The six cells follow the grid's columns: type, type text, description, barcode, quantity, total.
// Dashes fill the barcode and quantity, which a total does not have. The value is put in as it
// comes, so the caller masks it first.
QStringList linhaTotal(const QString &valor)
{
    return {QStringLiteral("P"), QStringLiteral("Total"), QStringLiteral("Valor Total Compra"), QString(10, u'-'),
            QString(14, u'-'), valor};
}
QStringList linhaPagamento(const QString &descricao, const QString &valor)
{
    return {QStringLiteral("F"), QStringLiteral("Pagamento"), descricao, QString(), QString(), valor};
}
QStringList linhaTroco(const QString &valor)
{
    return {QStringLiteral("T"), QStringLiteral("Troco"), QStringLiteral("TROCO"), QString(10, u'-'),
            QString(14, u'-'), valor};
}
// Comes after the change row, so it marks where one coupon ends and the next begins.
QStringList linhaSeparador()
{
    return {QStringLiteral("="), QString(10, u'='), QString(40, u'='), QString(14, u'='), QString(14, u'='),
            QString(14, u'=')};
}
} // namespace consultas

namespace
{
const QString Falta = QStringLiteral("Não Encontrei o Arquivo de Cupons na Rede Local");

// Whatever is not V or C is named a discount, so the callers let only V, C or D through before
// asking.
QString descTipo(QChar tipo)
{
    if (tipo == u'V')
        return QStringLiteral("Venda Item");
    if (tipo == u'C')
        return QStringLiteral("Canc Item");
    return QStringLiteral("Desconto Item");
}
// The comparison is on text, which gives number order because the indicator has four digits.
// "0012" is an item; "0000" and "9997" are not, and an empty text fails the first test.
bool ehItem(const QString &indicador)
{
    return indicador > QLatin1String("0000") && indicador < QLatin1String("9990");
}
} // namespace

using namespace consultas;
using fontes::col;
using fontes::mascara;

TfrmConsCupons::TfrmConsCupons(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(
          QStringLiteral("Consulta Cupons - Rotina Local"), QStringLiteral("Consulta Cupons"),
          {{" Tipo", 45}, {" Desc_Tipo", 100}, {" Descrição", 290}, {" Ean", 110}, {" Qtde", 90}, {" Total", 90}}, 9,
          parent, m)
{
    setObjectName(QStringLiteral("frmConsCupons"));
    edtCupom = new QLineEdit(this);
    // Nine characters is the width of the coupon number in columns 6-14 of a header line.
    setMaxLength(edtCupom, 9);
    m_campos->addWidget(new QLabel(QStringLiteral("Nº do Cupom"), this), 2, 0);
    m_campos->addWidget(edtCupom, 2, 1);
    m_campos->addWidget(new QLabel(QStringLiteral("Se Nº do Cupom não for Informado, serão todos"), this), 2, 2, 1, 2);
    connect(edtCupom, &QLineEdit::returnPressed, this, [this] { edtCupomKeyPress(); });
    FormCreate();
}

TfrmConsCupons::~TfrmConsCupons() = default;

// Pads with zeros on the left, so "123" becomes "000000123". Btc1Click compares numbers as text,
// which needs both sides at the same width.
void TfrmConsCupons::edtCupomKeyPress()
{
    edtCupom->setText(edtCupom->text().rightJustified(9, u'0'));
}

void TfrmConsCupons::Btc1Click()
{
    const auto f = checa({});
    if (!f)
        return;
    bool faltou = false;
    limpaGrade();
    const auto linhas = fontes::leArquivo(this, f->pasta(), recepcao::nomeCupons(f->data, f->pdv), &faltou);
    // A missing file is told apart from other failed reads through faltou; the missing result
    // below ends the query in either case.
    if (faltou)
        Mensagem(Falta, QStringLiteral("Cupom"));
    if (!linhas)
        return;
    StringGrid1->setRowCount(int(linhas->size()) + 1);

    const QString filtro = edtCupom->text().trimmed();
    // Less than nine characters means no filter, so a "123" not yet padded by Enter lists all the
    // coupons.
    const bool filtra = filtro.size() >= 9;
    bool examina = !filtra;
    QString totalCupom;
    Money soma;
    for (const QString &l : *linhas)
    {
        const bool cabecalho = col(l, 5, 5) == u"H";
        if (filtra)
        {
            // With filter 000000123, the header carrying that number turns examina on, and the
            // coupon's other lines pass because it stays on. The header of 000000124 turns it off
            // again. Only headers may turn it off: in item lines these columns hold barcode
            // digits.
            const QString numero = col(l, 6, 14);
            if (examina && cabecalho && numero > filtro)
                examina = false;
            if (!examina && numero == filtro)
                examina = true;
            if (!examina)
                continue;
        }
        // The item test below also rejects an empty column 5, since QString::contains is true for
        // an empty text; that also guarantees that l[4] exists.
        const QString ind = col(l, 1, 4);
        if (cabecalho)
        {
            acrescenta({QStringLiteral("H"), QStringLiteral("Cabeçalho"),
                        QStringLiteral("Cp:") + col(l, 6, 14) + QStringLiteral("  Hr: ") + col(l, 29, 36)});
            // Kept until the coupon's 9997 line, whose row shows this value and not one of its
            // own.
            totalCupom = col(l, 88, 97);
            // A cancelled coupon keeps its rows in the grid but does not enter the sum.
            if (col(l, 85, 87) != u"CAN")
                soma += fontes::valor(totalCupom);
        }
        else if (ehItem(ind) && QStringLiteral("VCD").contains(col(l, 5, 5)) && !col(l, 5, 5).isEmpty())
            acrescenta({col(l, 5, 5), descTipo(l[4]), col(l, 20, 59).trimmed(), col(l, 6, 19).trimmed(),
                        mascara(col(l, 70, 79)), mascara(col(l, 60, 69))});
        else if (ind == u"9997")
            acrescenta(linhaTotal(mascara(totalCupom)));
        else if (ind == u"9998")
            acrescenta(linhaPagamento(col(l, 9, 25).trimmed(), mascara(col(l, 26, 35))));
        else if (ind == u"9999")
        {
            acrescenta(linhaTroco(mascara(col(l, 26, 35))));
            acrescenta(linhaSeparador());
        }
    }
    edt_Tot->setText(mascara(soma));
}

TfrmConsCuponsG::TfrmConsCuponsG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(
          QStringLiteral("Consulta Cupons - Rotina Global, todas as Lojas"), QStringLiteral("Consulta Cupons"),
          {{" Tipo", 45}, {" Desc_Tipo", 100}, {" Descrição", 290}, {" Ean", 110}, {" Qtde", 90}, {" Total", 90}}, 9,
          parent, m)
{
    setObjectName(QStringLiteral("frmConsCuponsG"));
    FormCreate();
}

TfrmConsCuponsG::~TfrmConsCuponsG() = default;

// Works on two lists in step: registros has the records split into fields, linhas the terminal's
// raw lines, and index i must mean the same line in both. Rows are gathered in grade and written
// to the grid in one call.
void TfrmConsCuponsG::Btc1Click()
{
    const auto f = checa({.local = false});
    if (!f)
        return;
    limpaGrade();
    QStringList registros;
    const auto linhas = fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, f->pdv, &registros);
    if (!linhas)
        return;
    StringGrid1->setRowCount(int(registros.size()) + 1);
    QList<QStringList> grade;
    grade.reserve(registros.size());
    QString totalCupom;
    bool cancelado = false;
    Money soma;
    for (qsizetype i = 0; i < registros.size(); ++i)
    {
        // each record split once, not once per field read
        const QList<QStringView> c = fontes::campos(registros[i]);
        // A record with fewer fields gives an empty text here, not a read past the end. The views
        // in c point into registros, which must not change inside the loop.
        const auto campo = [&c](int n) { return n < c.size() ? c[n].trimmed().toString() : QString(); };
        const QString ind = campo(8);
        if (ind == u"0000")
        {
            grade.append({QStringLiteral("H"), QStringLiteral("Cabeçalho"),
                          QStringLiteral("Cp:") + campo(10) + QStringLiteral("  Hr: ") + campo(2)});
            totalCupom = campo(4);
            // Holds for the rows that follow, until the next header sets it again.
            cancelado = campo(9) == u"C";
            if (!cancelado)
                soma += fontes::valor(totalCupom);
        }
        else if (ehItem(ind))
        {
            // The size test matters because contains would also accept an empty text or "VC", and
            // tipo[0] needs one character.
            const QString tipo = campo(17);
            if (tipo.size() != 1 || !QStringLiteral("VCD").contains(tipo))
                continue;
            grade.append({tipo, tipo == u"C" && cancelado ? QStringLiteral("Cupom CANCELADO") : descTipo(tipo[0]),
                          campo(12), campo(11), mascara(campo(13)), mascara(campo(14))});
        }
        else if (ind == u"9997")
            grade.append(linhaTotal(mascara(totalCupom)));
        else if (ind == u"9998")
            grade.append(linhaPagamento(campo(15), mascara(campo(16))));
        else if (ind == u"9999")
        {
            // the change value of the stored line, where the terminal writes it
            grade.append(linhaTroco(mascara(col((*linhas)[i], 26, 35))));
            grade.append(linhaSeparador());
        }
    }
    fontes::enche(StringGrid1, m_proxima, grade);
    // Moves past the rows just written, so m_proxima still names the next free row.
    m_proxima += int(grade.size());
    edt_Tot->setText(mascara(soma));
}
