#include "stock/inventario/Coletor.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/TextFile.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

namespace inventario
{
namespace
{
const QString FormatoQtd = QStringLiteral("###,###,###0.000");

QString linhaN(int n, const QString &oque)
{
    return QStringLiteral("Linha %1: %2").arg(n).arg(oque);
}

// Characters from position ini to fim (counted from 1, both included); empty for an absent field.
QString campo(const QString &linha, int ini, int fim)
{
    if (ini <= 0 && fim <= 0)
        return {};
    const int i = qMax(ini, 1);
    if (fim < i || i > linha.size())
        return {};
    return linha.mid(i - 1, fim - i + 1);
}

bool soDigitos(const QString &t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString ean14(const QString &t)
{
    return t.rightJustified(14, u'0');
}

bool eanLegivel(const QString &t)
{
    const QString s = t.trimmed();
    return s.size() <= 14 && soDigitos(s);
}

QString qtdTela(Money m)
{
    return br::formatFloat(FormatoQtd, m).rightJustified(12, u' ');
}

const QRegularExpression NumeroPonto(QStringLiteral("^-?[0-9]{1,11}(\\.[0-9]{1,3})?$"));

// The quantity of a delimited line under the layout's decimal separator; nullopt when it is no number so.
std::optional<Money> pelaLayout(QString t, int virgPonto)
{
    t = t.trimmed();
    if (virgPonto == 0)
        t = t.remove(u'.').replace(u',', u'.');
    else
        t = t.remove(u',');
    if (!NumeroPonto.match(t).hasMatch())
        return std::nullopt;
    return Money::fromString(t);
}
} // namespace

const QStringList &formatosData()
{
    static const QStringList f = {
        QStringLiteral("1. aammdd      ano, mês, dia"), QStringLiteral("2. aaaammdd   ano, mês, dia"),
        QStringLiteral("3. ddmmaa      dia, mês, ano"), QStringLiteral("4. ddmmaaaa   dia, mês, ano"),
        QStringLiteral("5. dd/mm/aa    dia/mês/ano"),   QStringLiteral("6. dd/mm/aaaa dia/mês/ano"),
        QStringLiteral("7. Sem Data no Layout")};
    return f;
}

int larguraData(int formato)
{
    static const int larguras[] = {0, 6, 8, 6, 8, 8, 10, 0};
    return formato >= 1 && formato <= 7 ? larguras[formato] : 0;
}

int numeroFormato(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto.left(2))
        if (c.isDigit())
            digitos += c;
    const int n = digitos.toInt();
    return n >= 1 && n <= 7 ? n : 7;
}

const QStringList &delimitadores()
{
    static const QStringList d = {QStringLiteral("0 TAB"), QStringLiteral("1 ; (Ponto e Vírgula)"),
                                  QStringLiteral("2 , (Vírgula)"), QStringLiteral("3 | (Pipe)")};
    return d;
}

QChar caracterDelimitador(int codigo)
{
    static const QChar c[] = {u'\t', u';', u',', u'|'};
    return codigo >= 0 && codigo <= 3 ? c[codigo] : u';';
}

const QStringList &separadoresDecimais()
{
    static const QStringList s = {QStringLiteral("0 Vírgula"), QStringLiteral("1 Ponto")};
    return s;
}

std::optional<QStringList> leArquivo(const QString &caminho, QString &erro, qint64 limite)
{
    const QFileInfo info(caminho);
    if (info.size() > limite)
    {
        erro = QStringLiteral("Arquivo maior que %1 MB").arg(limite / (1024 * 1024));
        return std::nullopt;
    }
    return textfile::readLines(caminho, CodePage::Windows1252, &erro);
}

std::optional<QString> dataInvertida(const QString &campo, int formato)
{
    if (campo.size() != larguraData(formato) || formato < 1 || formato > 6)
        return std::nullopt;
    QString aa, mm, dd;
    bool barras = true;
    switch (formato)
    {
    case 1: aa = campo.mid(0, 2), mm = campo.mid(2, 2), dd = campo.mid(4, 2); break;
    case 2: aa = campo.mid(2, 2), mm = campo.mid(4, 2), dd = campo.mid(6, 2); barras = campo.left(2) == u"20"; break;
    case 3: dd = campo.mid(0, 2), mm = campo.mid(2, 2), aa = campo.mid(4, 2); break;
    case 4: dd = campo.mid(0, 2), mm = campo.mid(2, 2), aa = campo.mid(6, 2); barras = campo.mid(4, 2) == u"20"; break;
    case 5:
        dd = campo.mid(0, 2), mm = campo.mid(3, 2), aa = campo.mid(6, 2);
        barras = campo[2] == u'/' && campo[5] == u'/';
        break;
    case 6:
        dd = campo.mid(0, 2), mm = campo.mid(3, 2), aa = campo.mid(8, 2);
        barras = campo[2] == u'/' && campo[5] == u'/' && campo.mid(6, 2) == u"20";
        break;
    }
    if (!barras || !soDigitos(aa + mm + dd) || !QDate(2000 + aa.toInt(), mm.toInt(), dd.toInt()).isValid())
        return std::nullopt;
    return aa + mm + dd;
}

QString dataTela(const QString &campo, int formato)
{
    switch (formato)
    {
    case 1: return campo.mid(4, 2) + u'/' + campo.mid(2, 2) + u'/' + campo.mid(0, 2);
    case 2: return campo.mid(6, 2) + u'/' + campo.mid(4, 2) + u'/' + campo.mid(0, 4);
    case 3: return campo.mid(0, 2) + u'/' + campo.mid(2, 2) + u'/' + campo.mid(4, 2);
    case 4: return campo.mid(0, 2) + u'/' + campo.mid(2, 2) + u'/' + campo.mid(4, 4);
    case 5:
    case 6: return campo;
    default: return {};
    }
}

LeituraColetor leFixo(const QStringList &linhas, const LayoutFixo &l)
{
    LeituraColetor r;
    r.linhas.reserve(linhas.size());
    const bool temFracao = l.iniFra > 0 || l.fimFra > 0;
    const bool temData = l.formato >= 1 && l.formato <= 6 && (l.iniData > 0 || l.fimData > 0);
    for (int i = 0; i < linhas.size(); ++i)
    {
        const QString &t = linhas[i];
        const int n = i + 1;
        const QString ean = campo(t, l.iniEan <= 0 ? 1 : l.iniEan, l.fimEan);
        const QString inteiro = campo(t, l.iniQtd <= 0 ? 1 : l.iniQtd, l.fimQtd).trimmed();
        const QString fracao = temFracao ? campo(t, l.iniFra, l.fimFra).trimmed() : QString();
        LinhaColetor c;
        c.linha = n;
        c.data = temData ? campo(t, l.iniData, l.fimData) : QString();
        c.coletor = campo(t, l.iniCol, l.fimCol);
        if (!eanLegivel(ean))
        {
            r.erros << linhaN(n, QStringLiteral("código de barras ilegível"));
            continue;
        }
        if (!soDigitos(inteiro) || inteiro.size() > 11)
        {
            r.erros << linhaN(n, QStringLiteral("quantidade ilegível"));
            continue;
        }
        // thousandths: "5" is 0,005 and "500" is 0,5
        if (!soDigitos(fracao) || fracao.toLongLong() > 999 || fracao.size() > 9)
        {
            r.erros << linhaN(n, QStringLiteral("fração ilegível"));
            continue;
        }
        if (temData && !dataInvertida(c.data, l.formato))
        {
            r.erros << linhaN(n, QStringLiteral("data ilegível"));
            continue;
        }
        const Money qtd = Money::fromRaw((inteiro.isEmpty() ? 0 : inteiro.toLongLong()) * Money::Scale +
                                         (fracao.isEmpty() ? 0 : fracao.toLongLong()) * 10);
        c.ean = ean14(ean.trimmed());
        c.quantidade = qtd.toString(3);
        c.qtdTela = qtdTela(qtd);
        r.linhas << c;
    }
    return r;
}

LeituraColetor leDelimitado(const QStringList &linhas, const LayoutDelimitado &l)
{
    LeituraColetor r;
    r.linhas.reserve(linhas.size());
    const QChar d = caracterDelimitador(l.delimitador);
    for (int i = 0; i < linhas.size(); ++i)
    {
        const int n = i + 1;
        // field 0 is the text before the first delimiter; a line without any has none
        const QStringList campos = linhas[i].contains(d) ? linhas[i].split(d) : QStringList{};
        const QString ean = campos.value(l.posEan);
        const QString bruta = campos.value(l.posQtd).trimmed();
        if (!eanLegivel(ean))
        {
            r.erros << linhaN(n, QStringLiteral("código de barras ilegível"));
            continue;
        }
        LinhaColetor c;
        c.linha = n;
        c.ean = ean14(ean.trimmed());
        if (!bruta.isEmpty())
        {
            // read as it always was (the last lone point is the decimal) and checked against the layout
            const QString lida = TFuncGerais::So_Numerosv(bruta).replace(u',', u'.');
            if (!NumeroPonto.match(lida).hasMatch())
            {
                r.erros << linhaN(n, QStringLiteral("quantidade ilegível"));
                continue;
            }
            const auto pelaRegra = pelaLayout(bruta, l.virgPonto);
            if (!pelaRegra || *pelaRegra != *Money::fromString(lida))
            {
                r.erros << linhaN(n, QStringLiteral("quantidade contraria o separador decimal do LayOut"));
                continue;
            }
            c.quantidade = lida;
            c.qtdTela = bruta;
        }
        r.linhas << c;
    }
    return r;
}

QString listaLinhas(const QString &cabecalho, const QStringList &itens, int maximo)
{
    QString t = cabecalho;
    for (int i = 0; i < itens.size() && i < maximo; ++i)
        t += u'\n' + itens[i];
    if (itens.size() > maximo)
        t += QStringLiteral("\n... e mais %1").arg(itens.size() - maximo);
    return t;
}

QString pastaColetores()
{
    const IniFile ini(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    QString pasta = ini.readString(QStringLiteral("Inventario"), QStringLiteral("PastaColetores"));
    if (pasta.isEmpty())
        pasta = programdir::path() + QStringLiteral("Coletores/");
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

QStringList lotes(const QStringList &entradas, int tamanho)
{
    QStringList out;
    for (int i = 0; i < entradas.size(); i += tamanho)
        out << entradas.mid(i, tamanho).join(u'|');
    return out;
}
} // namespace inventario
