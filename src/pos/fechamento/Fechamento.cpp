/*
 * Turns lines already read from a terminal's files into the figures of one operator's closing,
 * without opening a file or a database itself. leFinalizadoras collects tender totals from the
 * coupon lines, and descontaTroco then takes the change out of the cash total in that same list.
 * jogaGrade works separately on the cash events, building grid rows as it walks the day once with
 * running balances. Both readers compare names padded to 25 characters, so the operator must be
 * passed as operador25 gives it.
 */
#include "pos/fechamento/Fechamento.h"

#include "platform/sys/BrFormat.h"
#include "pos/fontes/FontesPdv.h"

namespace fechamento
{
const QString SqlOperadores = QStringLiteral("SELECT id_usu_pdv, nome FROM usu_pdv WHERE id_lj = :lj ORDER BY nome");
const QString SqlFechado =
    QStringLiteral("SELECT data_fecha, usu_fecha FROM ope_fecha WHERE id_ope = :ope AND data_mov = :data");

using fontes::col;

QString operador25(const QString &nome)
{
    // The last argument also cuts: a 30-character name loses its last five, while "ANA" gains 22
    // blanks.
    return nome.trimmed().leftJustified(25, u' ', true);
}

// The operator is known only from the "9999" line that ends the payments, so the position of the
// coupon's header is remembered and the lines are walked again from there once the name matches.
void leFinalizadoras(const QStringList &linhas, const QString &operador, QList<TReg_Fin> &regFin,
                     QList<TReg_FinAn> &regFinAn)
{
    // -1 means no coupon is open; a "9999" line met in that state is ignored.
    qsizetype inicio = -1;
    QString nota;
    bool cancelado = false;
    for (qsizetype i = 0; i < linhas.size(); ++i)
    {
        const QString &l = linhas[i];
        if (col(l, 5, 5) == u"H")
        {
            inicio = i;
            nota = col(l, 62, 70);
            cancelado = col(l, 85, 87) == u"CAN";
            continue;
        }
        if (!l.startsWith(QLatin1String("9999")) || inicio < 0 ||
            col(l, 48, 72).leftJustified(25, u' ', true) != operador)
            continue;
        // Runs up to and including line i, because the "9999" line is itself one of the entries.
        for (qsizetype j = inicio; j <= i; ++j)
        {
            const QString &t = linhas[j];
            if (!t.startsWith(QLatin1String("9998")) && !t.startsWith(QLatin1String("9999")))
                continue;
            QString codigo = col(t, 6, 8);
            QString desc = col(t, 9, 25).trimmed().toUpper();
            // A change line has text where the code should be; "000" is the code descontaTroco
            // looks for.
            if (codigo == u"Tro")
            {
                codigo = QStringLiteral("000");
                desc = QStringLiteral("Troco");
            }
            // Payments of a cancelled coupon still get their rows, but add nothing to the totals.
            const Money valor = cancelado ? Money() : fontes::valor(col(t, 26, 35));
            regFinAn.append({nota, desc, valor});
            // Totals are joined by description, not by code: two codes with one description share
            // an entry, which keeps the code seen first.
            auto it = std::find_if(regFin.begin(), regFin.end(), [&](const TReg_Fin &r) { return r.DESCR == desc; });
            if (it == regFin.end())
                regFin.append({codigo, desc, valor, QString()});
            else
                it->VL_FIN += valor;
        }
        inicio = -1; // the coupon's payments are read once
    }
}

// Cash of 100.00 with change of 12.50 becomes 87.50; the change entry stays in the list. Each call
// subtracts again, so call it once per list.
void descontaTroco(QList<TReg_Fin> &regFin)
{
    auto dinheiro = std::find_if(regFin.begin(), regFin.end(), [](const TReg_Fin &r) { return r.INDICE == u"001"; });
    auto troco = std::find_if(regFin.begin(), regFin.end(), [](const TReg_Fin &r) { return r.INDICE == u"000"; });
    if (dinheiro != regFin.end() && troco != regFin.end())
        dinheiro->VL_FIN -= troco->VL_FIN;
}

namespace
{
QString valorGrade(Money v)
{
    // Padded on the left to 14 characters; a longer figure is kept whole.
    return br::formatFloat(QStringLiteral("###,###,###,##0.00"), v).rightJustified(14);
}

QString qtdGrade(int n)
{
    return br::formatFloat(QStringLiteral("###,###,###0"), Money(n)).rightJustified(14);
}
} // namespace

// Balances follow the lines of all operators, while rows and coupon counts are only for the one
// asked for. A shift ends at the first line of someone else and opens again at the operator's next
// line. For example, F 100.00, a cash P of 50.00 and T 5.00 leave 145.00 in dinheiro.
GradeFlash jogaGrade(const QStringList &linhas, const QString &operador)
{
    GradeFlash g;
    Money dinheiro, outros;
    int cupons = 0, cancelados = 0;
    bool dentro = true;
    bool ultimasEventos = false;
    bool zera = false;
    QString ultimoCupom;
    QString status, tipo; // of the line before, repeated by a cash cancellation of another kind

    const auto total = [&](const char *hora, const char *funcao, const char *dc, const QString &valor)
    {
        g.linhas.append({{QStringLiteral("Total"), QString::fromUtf8(hora), QString::fromUtf8(funcao),
                          QString::fromUtf8(dc), valor},
                         LinhaFlash::Total});
    };
    // A closing in the middle of the day leaves out counts that are zero; the one at the end shows
    // them all.
    const auto fechaTurno = [&](bool sempre)
    {
        total("Saldo", "Total Operador Dinheiro", "Crédito", valorGrade(dinheiro));
        total("Saldo", "Total Outros Pagto", "Crédito", valorGrade(outros));
        if (sempre || cupons != 0)
            total("Cupons", "Total Cupons", "", qtdGrade(cupons));
        if (sempre || cancelados != 0)
            total("Cupons", "Total Cupons Cancelados", "", qtdGrade(cancelados));
        ultimasEventos = false;
    };

    for (qsizetype i = 0; i < linhas.size(); ++i)
    {
        const QString &l = linhas[i];
        // Once a NUL is found, the amounts of that line and of all later ones count as zero, and
        // only the first such line is reported: index 4 gives 5.
        if (l.contains(QChar(0)) && !zera)
        {
            zera = true;
            g.linhaNula = int(i + 1);
        }
        if (l.startsWith(QLatin1String("ERR")))
        {
            // Rows built so far are returned, without closing totals.
            g.erro = l;
            return g;
        }
        const bool doOperador = col(l, 32, 56).leftJustified(25, u' ', true) == operador;
        const QString tipoLinha = col(l, 1, 1);
        const Money valor = zera ? Money() : fontes::valor(col(l, 21, 30));
        const QString codigo = col(l, 82, 84);

        if (!doOperador && dentro)
        {
            // Done before this line's amount is added, so the totals hold only what came before
            // it. The cash balance is carried on, while the other tenders start again from zero.
            fechaTurno(false);
            outros = Money();
            cupons = cancelados = 0;
            dentro = false;
        }
        const bool abre = doOperador && !dentro;
        if (abre)
        {
            const bool primeiras = g.linhas.isEmpty();
            g.linhas.append({{QStringLiteral("Tt"), QStringLiteral("Saldo Ant"),
                              QStringLiteral("Saldo Anterior em Dinheiro"), QStringLiteral("Crédito"),
                              valorGrade(dinheiro)},
                             LinhaFlash::Anterior});
            g.linhas.append({{QStringLiteral("Tt"), QStringLiteral("Saldo Ant"),
                              QStringLiteral("Saldo Anterior Outros Pagto"), QStringLiteral("Crédito"),
                              valorGrade(outros)},
                             LinhaFlash::Anterior});
            outros = Money();
            cancelados = tipoLinha == u"C" ? 1 : 0;
            cupons = primeiras ? 0 : 1;
            dentro = true;
            ultimasEventos = false;
        }

        QString texto = col(l, 85, 101);
        bool lista = true;
        if (tipoLinha == u"F")
        {
            status = QStringLiteral("Fundo Cx"), tipo = QStringLiteral("Crédito");
            texto = col(l, 82, 101);
            dinheiro += valor;
        }
        else if (tipoLinha == u"V")
        {
            lista = false;
            // The line that opens a shift had its count set above and must not be counted twice.
            if (doOperador && !abre)
                ++cupons;
            ultimoCupom = col(l, 95, 103);
        }
        else if (tipoLinha == u"P")
        {
            status = QStringLiteral("Pagamento"), tipo = QStringLiteral("Crédito");
            (codigo == u"001" ? dinheiro : outros) += valor;
        }
        else if (tipoLinha == u"T")
        {
            status = QStringLiteral("Troco"), tipo = QStringLiteral("Débito");
            dinheiro -= valor;
        }
        else if (tipoLinha == u"S")
        {
            status = QStringLiteral("Sangria"), tipo = QStringLiteral("Débito");
            texto = QStringLiteral("Sangria / Retirada");
            dinheiro -= valor;
        }
        else if (tipoLinha == u"C")
        {
            ultimoCupom = col(l, 113, 121);
            const bool debito = col(l, 20, 20) == u"D";
            // "D" in column 20 takes the amount out of the balance: a cancelled cash payment of
            // 30.00 lowers dinheiro by 30.00.
            const Money v = debito ? -valor : valor;
            if (codigo != u"001")
            {
                status = QStringLiteral("Can.Outros");
                tipo = debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
                outros += v;
            }
            else if (col(l, 85, 98) == u"Dinheiro Troco")
            {
                // Must be tested before plain "Dinheiro", since these lines begin with the same
                // eight characters.
                status = QStringLiteral("Can.Troco");
                tipo = debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
                dinheiro += v;
                if (doOperador && !abre)
                    ++cancelados;
            }
            else if (col(l, 85, 92) == u"Dinheiro")
            {
                status = QStringLiteral("Can.Dinh.");
                tipo = debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
                dinheiro += v;
            }
        }
        else
            lista = false;

        if (lista && doOperador && !abre)
        {
            if (!ultimoCupom.trimmed().isEmpty())
                texto = ultimoCupom + QStringLiteral(" - ") + texto;
            // The value is shown without a sign; tipo tells the direction.
            g.linhas.append({{status, col(l, 12, 19), texto.trimmed(), tipo, valorGrade(valor)}, LinhaFlash::Evento});
            ultimasEventos = true;
        }
    }
    // Closes a shift still open with listed events, and gives an empty grid its total rows.
    if (g.linhas.isEmpty() || ultimasEventos)
        fechaTurno(true);
    return g;
}
} // namespace fechamento
