#pragma once

#include "support/Logado.h"

#include <QDateTime>
#include <QStringList>

namespace testsupport
{
// The payables fixture: one supplier with its default category, that category and a second one, and store 01.
// The clock of the windows is fixed at Hoje 10:30:00.
class Titulos : public Logado
{
protected:
    static inline const QString Cnpj = QStringLiteral("11222333000181");
    static inline const QString Numero = QStringLiteral("000004567");
    static inline const QString Serie = QStringLiteral("001");
    static inline const QDate Hoje = QDate(2026, 12, 15);
    static QDateTime agora() { return QDateTime(Hoje, QTime(10, 30, 0)); }

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, cd_despesa) VALUES "
             "('11222333000181', '110042490114', 'ENERGIA PAULISTA SA', '02.01.01'), "
             "('99888777000100', ' ', 'SEM CENTRO DE CUSTO LTDA', ' ');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA'), "
             "('02.01.02', 'AGUA E ESGOTO')");
    }

    // A stored payable of the fixture's document: number, due date, value, paid amount; answers its id.
    QString parcela(const QString &numero, const QString &vencto, const QString &valor,
                    const QString &vlpago = QStringLiteral("0"), int condicao = 1)
    {
        return scalar(QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, "
                                     "cc, doc, datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, "
                                     "origem_receita, id_cartao, condicao) VALUES ('P', '%1', '%2', '%3', '%4', "
                                     "'%5', %6, ' ', ' ', ' ', '%7', '%8', %9, '02.01.01', '261201', '09:00:00', "
                                     "'ANA', 1, '%10', 0, %11) RETURNING id_parc")
                          .arg(Cnpj, Numero, Serie, numero, vencto, valor,
                               vlpago == u"0" ? QStringLiteral(" ") : QStringLiteral("PAGTO 77"),
                               vlpago == u"0" ? QStringLiteral(" ") : QStringLiteral("261210"), vlpago,
                               vlpago == u"0" ? QStringLiteral("P") : QStringLiteral("A"))
                          .arg(condicao));
    }

    // The document's installments, one line per row in number order: the given columns joined by "|".
    QStringList linhas(const QString &colunas = QStringLiteral(
                           "parcela, vencto, valor::numeric(18,2), vlpago::numeric(18,2), doc, datpag, condicao"))
    {
        const QString t = scalar(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ';' ORDER BY parcela, id_parc) "
                                                "FROM parcelas WHERE cnpj = '%2' AND nota = '%3' AND serie = '%4'")
                                     .arg(colunas, Cnpj, Numero, Serie));
        return t.isEmpty() ? QStringList() : t.split(u';');
    }

    // Calls a server function with text arguments; answers its result.
    QString chama(const QString &funcao, const QStringList &args)
    {
        QStringList lit;
        for (const QString &a : args)
            lit << QStringLiteral("'") + QString(a).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
        return scalar(QStringLiteral("SELECT %1(%2)").arg(funcao, lit.join(u',')));
    }
};
} // namespace testsupport
