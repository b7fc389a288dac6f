#include "sped/geracao/unificado/BlocoMUnificado.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "sped/epc/DOVaEPCBloco_M_Class.h"
#include "sped/execucao/comum/RegistrosSped.h"

#include <algorithm>
#include <map>

namespace unificado
{
namespace
{
QString campo(const QString &linha, int n)
{
    return TFuncGerais::Le_Campo(n, linha);
}

struct Regra
{
    int campos;       // fields, register code included
    QList<int> soma;  // fields added up
    bool porLinha;    // each line kept on its own (adjustments and the like)
};

// PIS codes; the COFINS twin (M5xx..M8xx) follows the same rule.
const std::map<QString, Regra> &regras()
{
    static const std::map<QString, Regra> r = {
        {QStringLiteral("M100"), {15, {4, 6, 8, 9, 10, 11, 12, 14, 15}, false}},
        {QStringLiteral("M105"), {10, {4, 5, 6, 7}, false}},
        {QStringLiteral("M110"), {7, {3}, true}},
        {QStringLiteral("M200"), {13, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false}},
        {QStringLiteral("M205"), {4, {4}, false}},
        {QStringLiteral("M210"), {16, {3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}, false}},
        {QStringLiteral("M211"), {6, {3, 4, 5, 6}, false}},
        {QStringLiteral("M220"), {7, {3}, true}},
        {QStringLiteral("M230"), {7, {3, 4, 5, 6}, true}},
        {QStringLiteral("M300"), {8, {3, 5, 6}, true}},
        {QStringLiteral("M350"), {6, {2, 3, 4, 6}, false}},
        {QStringLiteral("M400"), {5, {3}, false}},
        {QStringLiteral("M410"), {5, {3}, false}},
    };
    return r;
}

// "M5xx".."M8xx" read as their PIS twin; M350 has none.
QString comoPis(const QString &reg)
{
    if (reg.size() != 4 || reg[0] != u'M')
        return QString();
    const QChar c = reg[1];
    if (c >= u'5' && c <= u'8')
        return QStringLiteral("M") + QChar(c.unicode() - 4) + reg.mid(2);
    return reg;
}

const Regra *regra(const QString &reg)
{
    const QString pis = comoPis(reg);
    if (pis == u"M350" && reg != u"M350")
        return nullptr;
    const auto it = regras().find(pis);
    return it == regras().end() ? nullptr : &it->second;
}

QString monta(const QStringList &campos)
{
    return u'|' + campos.join(u'|') + u'|';
}

QStringList camposDe(const QString &linha, int n)
{
    QStringList c;
    for (int i = 1; i <= n; ++i)
        c << campo(linha, i);
    return c;
}

// A number with exactly `casas` decimals, rounded half away from zero.
QString comCasas(Money valor, int casas)
{
    int64_t raw = valor.raw(); // four decimals
    QString sinal;
    if (raw < 0)
    {
        sinal = QStringLiteral("-");
        raw = -raw;
    }
    int64_t passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    raw = (raw + passo / 2) / passo * passo;
    const QString inteiro = QString::number(raw / 10000);
    QString fracao = QStringLiteral("%1").arg(raw % 10000, 4, 10, QLatin1Char('0'));
    fracao = casas <= 4 ? fracao.left(casas) : fracao + QString(casas - 4, u'0');
    return sinal + inteiro + (casas > 0 ? u',' + fracao : QString());
}

// A merged line as the store files write it: every decimal field of the register with the layout's decimals
// (money two, rates four, quantities three); empty fields and texts stay as they are.
QString comDecimaisDoLeiaute(const QString &linha)
{
    static const std::vector<sped::Tabela> tabelas = epc::TBloco_M::Tabelas();
    const QString reg = campo(linha, 1);
    const auto t = std::find_if(tabelas.begin(), tabelas.end(),
                                [&reg](const sped::Tabela &x) { return reg == QLatin1StringView(x.reg); });
    if (t == tabelas.end())
        return linha;
    const QStringList lidos = linha.split(u'|');
    // "|REG|f1|...|fn|": an empty first and last piece around the fields
    if (lidos.size() != int(t->campos.size()) + 3)
        return linha;
    QStringList campos = lidos.mid(2, int(t->campos.size()));
    for (int i = 0; i < campos.size(); ++i)
    {
        const sped::Leiaute &l = t->campos[size_t(i)]->leiaute;
        if (l.tipo == 'N' && l.dec > 0 && !campos[i].isEmpty())
            campos[i] = comCasas(valorCampo(campos[i]), l.dec);
    }
    return u'|' + reg + u'|' + campos.join(u'|') + u'|';
}

// The amount times the rate over 100, kept to four decimals and cut to two.
Money credito(Money base, Money aliquota)
{
    const Money v = (base * aliquota) / Money(100);
    const int64_t raw = v.raw();
    return Money::fromRaw(raw - raw % 100);
}
} // namespace

Money valorCampo(const QString &texto)
{
    QString t = TFormBase::So_Numerosv(texto);
    t.replace(u',', u'.');
    return Money::fromString(t).value_or(Money());
}

QString textoCurto(Money valor)
{
    return sped::geracao::textoCurto(valor);
}

void BlocoMUnificado::novoArquivo()
{
    for (int i = 0; i < 2; ++i)
    {
        m_paiCred[i].clear();
        m_paiRec[i].clear();
    }
}

void BlocoMUnificado::JogaBlocoM(const QString &linha)
{
    const QString reg = campo(linha, 1);
    const Regra *r = regra(reg);
    if (!r)
        return; // M001, M990 and the registers the unified block does not carry
    const QString pis = comoPis(reg);
    const int lado = pis == reg ? 0 : 1;
    const QString seq = QStringLiteral("#%1").arg(++m_seq, 6, 10, QLatin1Char('0'));
    QString chave;
    if (pis == u"M100")
        chave = m_paiCred[lado] = reg + u'|' + campo(linha, 2);
    else if (pis == u"M105")
        chave = m_paiCred[lado] + u'/' + reg + u'|' + campo(linha, 2) + u'|' + campo(linha, 3);
    else if (pis == u"M110")
        chave = m_paiCred[lado] + u'/' + reg + seq;
    else if (pis == u"M400")
        chave = m_paiRec[lado] = reg + u'|' + campo(linha, 2);
    else if (pis == u"M410")
        chave = m_paiRec[lado] + u'/' + reg + u'|' + campo(linha, 2);
    else
        chave = r->porLinha ? reg + seq : reg;
    pBlocoM.append({linha, chave});
}

int BlocoMUnificado::BuscaRegistro(const Gathered &g)
{
    for (int i = 0; i < pBlocoM_Gerado.size(); ++i)
        if (pBlocoM_Gerado[i].chave == g.chave)
        {
            bAchouBlocoM = true;
            return i;
        }
    pBlocoM_Gerado.append(g);
    bAchouBlocoM = false;
    return int(pBlocoM_Gerado.size()) - 1;
}

BlocoMUnificado::Resultado BlocoMUnificado::recalcula(const QString &regimeMatriz, QStringList &log)
{
    // 1. Parents first, each followed by its children; equal keys by their own text.
    QList<Gathered> ordenadas = pBlocoM;
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const Gathered &a, const Gathered &b)
                     { return a.chave != b.chave ? a.chave < b.chave : a.linha < b.linha; });

    // 2. Merging: a line with the key of a merged one adds its values to it.
    pBlocoM_Gerado.clear();
    for (const Gathered &g : std::as_const(ordenadas))
    {
        const QString reg = campo(g.linha, 1);
        const Regra *r = regra(reg);
        const int pos = BuscaRegistro(g);
        QStringList novos = camposDe(g.linha, r->campos);
        if (bAchouBlocoM)
        {
            const QString antiga = pBlocoM_Gerado[pos].linha;
            for (int n : r->soma)
                if (!campo(g.linha, n).isEmpty() || !campo(antiga, n).isEmpty()) // two empty fields stay empty
                    novos[n - 1] = textoCurto(valorCampo(campo(g.linha, n)) + valorCampo(campo(antiga, n)));
            if (comoPis(reg) == u"M105")
                novos[7] = novos[8] = QString();
        }
        pBlocoM_Gerado[pos].linha = bAchouBlocoM || comoPis(reg) == u"M410" ? monta(novos) : g.linha;
    }

    Resultado res;
    log << QStringLiteral("----> Recalculando Linhas por Bloco");
    if (regimeMatriz != u"2")
    {
        // 5 to 7, once for PIS (M100, M200, M205) and once for COFINS (M500, M600, M605).
        for (int lado = 0; lado < 2; ++lado)
        {
            const QString cred = lado ? QStringLiteral("M500") : QStringLiteral("M100");
            const QString cont = lado ? QStringLiteral("M600") : QStringLiteral("M200");
            const QString deb = lado ? QStringLiteral("M605") : QStringLiteral("M205");
            Money totalCred, totalCont;
            QList<int> creditos;
            int iCont = -1;
            for (int i = 0; i < pBlocoM_Gerado.size(); ++i)
            {
                const QString &l = pBlocoM_Gerado[i].linha;
                const QString reg = campo(l, 1);
                if (reg == cred)
                {
                    totalCred += valorCampo(campo(l, 14)) + valorCampo(campo(l, 15));
                    creditos << i;
                }
                else if (reg == cont)
                {
                    totalCont += valorCampo(campo(l, 2));
                    iCont = i;
                }
            }
            const Money saldo = totalCont - totalCred;
            (lado ? res.saldoCofins : res.saldoPis) = saldo;
            if (saldo >= Money())
            {
                for (Gathered &g : pBlocoM_Gerado)
                    if (campo(g.linha, 1) == deb)
                    {
                        QStringList c = camposDe(g.linha, 4);
                        c[3] = textoCurto(saldo);
                        g.linha = monta(c);
                    }
                for (int i : std::as_const(creditos))
                {
                    QStringList c = camposDe(pBlocoM_Gerado[i].linha, 15);
                    c[12] = QStringLiteral("0");
                    c[11] = c[13] = c[7];
                    c[14] = QStringLiteral("0");
                    pBlocoM_Gerado[i].linha = monta(c);
                }
                if (iCont >= 0)
                {
                    QStringList c = camposDe(pBlocoM_Gerado[iCont].linha, 13);
                    const Money per = valorCampo(c[1]);
                    const Money ant = valorCampo(c[3]);
                    const Money dev = per - totalCred - ant;
                    const Money rec = dev - valorCampo(c[5]) - valorCampo(c[6]);
                    c[2] = textoCurto(totalCred);
                    c[4] = textoCurto(dev);
                    c[6] = textoCurto(valorCampo(c[6]));
                    c[7] = textoCurto(rec);
                    c[1] = textoCurto(per);
                    c[3] = textoCurto(ant);
                    c[5] = textoCurto(valorCampo(c[5]));
                    c[12] = textoCurto(rec + valorCampo(c[11]));
                    c[11] = textoCurto(valorCampo(c[11]));
                    pBlocoM_Gerado[iCont].linha = monta(c);
                }
            }
            else
            {
                for (int i = int(pBlocoM_Gerado.size()) - 1; i >= 0; --i)
                    if (campo(pBlocoM_Gerado[i].linha, 1) == deb)
                    {
                        pBlocoM_Gerado.removeAt(i);
                        for (int &k : creditos)
                            if (k > i)
                                --k;
                        if (iCont > i)
                            --iCont;
                    }
                Money resto = totalCont;
                if (iCont >= 0)
                {
                    QStringList c = camposDe(pBlocoM_Gerado[iCont].linha, 13);
                    c[2] = c[1];
                    for (int n = 3; n < 13; ++n)
                        c[n] = QStringLiteral("0");
                    pBlocoM_Gerado[iCont].linha = monta(c);
                }
                // Several credit lines (different kinds of credit): the contribution is taken from them in order,
                // the last one taking what is left.
                for (int k = 0; k < creditos.size(); ++k)
                {
                    QStringList c = camposDe(pBlocoM_Gerado[creditos[k]].linha, 15);
                    const Money vlCred = credito(valorCampo(c[3]), valorCampo(c[4]));
                    const Money desc = k + 1 < creditos.size() ? std::min(resto, vlCred) : resto;
                    resto -= desc;
                    c[12] = QStringLiteral("1");
                    c[7] = textoCurto(vlCred);
                    c[11] = c[7];
                    c[13] = textoCurto(desc);
                    const Money sld = vlCred - desc;
                    c[14] = textoCurto(sld < Money() ? -sld : sld);
                    pBlocoM_Gerado[creditos[k]].linha = monta(c);
                }
            }
        }
    }
    for (const Gathered &g : std::as_const(pBlocoM_Gerado))
        res.linhas << comDecimaisDoLeiaute(g.linha);
    return res;
}
} // namespace unificado
