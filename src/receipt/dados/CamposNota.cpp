#include "receipt/dados/CamposNota.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "receipt/dados/GravaNota.h"
#include "registries/comum/Regime.h"

#include <QHash>
#include <QLineEdit>

namespace receipt
{
Money valorDe(const QString &texto)
{
    return Money::fromString(TFuncGerais::So_Numerosv(texto).replace(u',', u'.')).value_or(Money());
}

Money valorDe(const QLineEdit *campo)
{
    return valorDe(campo->text());
}

QDate dataDe(const QString &texto)
{
    if (texto.trimmed().size() < 8)
        return {};
    return br::parseDate(texto.trimmed()).value_or(QDate());
}

QString textoValor(Money valor)
{
    return valorTripa(valor).replace(u'.', u',');
}

Money truncaCentavos(Money valor)
{
    return Money::fromRaw(valor.raw() / 100 * 100);
}

Money unidadesPorEmbalagem(Money qtdEntrada, Money qcom)
{
    return qcom.isZero() ? Money() : qtdEntrada / qcom;
}

QString digitos(const QString &texto)
{
    QString out;
    for (QChar c : texto)
        if (c.isDigit())
            out += c;
    return out;
}

QString descricaoCst(const QString &codigo)
{
    static const QHash<QString, QString> d = {
        {"00", "Tributada Integralmente"},
        {"10", "Tributada c/cobrança ICMS p/Substituição Tributária"},
        {"20", "Tributada c/Redução de Base"},
        {"30", "Isenta/N.T.c/cobrança ICMS Substituição Trib"},
        {"40", "Isenta, não permite Crédito"},
        {"41", "Não Tributada, não permite Crédito"},
        {"50", "Suspensão"},
        {"51", "Diferimento"},
        {"60", "ICMS cobrado ant.p/Substituição Tributárianão permite Crédito"},
        {"70", "Redução base Cálculo+ICMS p/Subst.Tributária"},
        {"90", "Outras"},
        {"101", "Simples c/Permissão de Crédito"},
        {"102", "Simples Sem Permissão de Crédito"},
        {"103", "Isenção ICMS Simples p/receita bruta"},
        {"201", "Permissão de Crédito e ICMS p/Substituição"},
        {"202", "SEM Permissão de Crédito e ICMS p/Substituição"},
        {"203", "Isenção p/faixa Rec.Bruta e c/ICMS Substituição"},
        {"300", "Imunidade"},
        {"400", "Não tributado pelo Simples"},
        {"500", "ICMS cobrado anteriormente p/Substituição"},
        {"900", "Outros"}};
    return d.value(codigo);
}

const QStringList &origens()
{
    static const QStringList o = {
        "Nacional, exceto as indicada nos códigos 3, 4, 5 e 8",
        "Estrangeira, importação direta, exceto a indicada no código 6",
        "Estrangeira, adquirida no mercado interno, exceto a indicada no código 7",
        "Nacional com conteúdo superior a 40% e inferior a 70%",
        "Nacional cuja produção esteja em conformidade com os processos que tratam o Decreto-Lei 288/67, 8,248/91 "
        "10.176/01 e 11.484/07",
        "Nacional com conteúdo de importação igual ou inferior a 40%",
        "Estrangeira, importação direta sem similar nacional, Camex 79/2012 e gás natural",
        "Estrangeira, Adquirida no mercado interno, sem similar nacional, Camex79/2012",
        "Nacional, mercadoria ou bem com conteúdo de importação superior a 70%"};
    return o;
}

const QStringList &regimes()
{
    return registries::regimes();
}

const QStringList &cstPisCofins()
{
    static const QStringList c = {"01-Base Calc=Vl.Alíq.Normal (Cumul./Não Cumul.)",
                                  "02-Base Calc=Valor Operação (Alíq.Diferenciada)",
                                  "03-Base Calc=Qtd.Vendida x Alíq.p/Unid.de Produto",
                                  "04-Tributação Monofásica (Alíq.Zero)",
                                  "06-Alíquota Zero",
                                  "07-Isenta de Contribuição",
                                  "08-Sem Incidência de Contribuição",
                                  "09-Suspensão da Contribuição",
                                  "99-Outras Operações"};
    return c;
}
} // namespace receipt
