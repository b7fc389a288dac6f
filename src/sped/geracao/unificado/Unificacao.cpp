#include "sped/geracao/unificado/Unificacao.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/CodePage.h"
#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/epc/DOVaEPCBloco_1_Class.h"
#include "sped/epc/DOVaEPCBloco_A_Class.h"
#include "sped/epc/DOVaEPCBloco_C_Class.h"
#include "sped/epc/DOVaEPCBloco_D_Class.h"
#include "sped/epc/DOVaEPCBloco_F_Class.h"
#include "sped/epc/DOVaEPCBloco_I_Class.h"
#include "sped/epc/DOVaEPCBloco_M_Class.h"
#include "sped/epc/DOVaEPCBloco_P_Class.h"
#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/DOVaSpedBloco_9.h"
#include "sped/txt/SpedTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>

namespace unificado
{
namespace
{
// Store files of a month are a few megabytes; anything far beyond is no SPED file of this chain.
constexpr qint64 TamanhoMaximo = 512ll * 1024 * 1024;

QString registro(const QString &linha)
{
    return TFuncGerais::Le_Campo(1, linha);
}

QString data(const QString &ddmmyyyy)
{
    return ddmmyyyy.left(2) + u'/' + ddmmyyyy.mid(2, 2) + u'/' + ddmmyyyy.mid(4, 4);
}

struct Passe
{
    const char *matriz, *outros, *fecha;
};
const Passe kPasses[] = {
    {"0000", "0140", "0499"}, {"0500", "0500", "0990"}, {"A001", "A010", "A990"}, {"C001", "C010", "C990"},
    {"D001", "D010", "D990"}, {"F001", "F010", "F990"}, {"M100", "M100", "M990"},
};
// The fields of each register of an EFD-Contribuições file of the given layout version and period, its name
// included, as the store files' writer knows them; openings and closings have two.
QHash<QString, int> camposDoLeiaute(const sped::Contexto &contexto)
{
    QHash<QString, int> c;
    for (const auto &tabelas : {epc::TBloco_0::Tabelas(), epc::TBloco_A::Tabelas(), epc::TBloco_C::Tabelas(),
                                epc::TBloco_D::Tabelas(), epc::TBloco_F::Tabelas(), epc::TBloco_I::Tabelas(),
                                epc::TBloco_M::Tabelas(), epc::TBloco_P::Tabelas(), epc::TBloco_1::Tabelas(),
                                sped::TBloco_9::Tabelas()})
        for (const sped::Tabela &t : tabelas)
            c.insert(QString::fromLatin1(t.reg),
                     1 + int(std::count_if(t.campos.begin(), t.campos.end(), [&contexto](const sped::Formato *f)
                                           { return f->gate.aberto(contexto); })));
    for (const char *bloco : {"0", "A", "C", "D", "F", "I", "M", "P", "1", "9"})
    {
        c.insert(QLatin1String(bloco) + QStringLiteral("001"), 2);
        c.insert(QLatin1String(bloco) + QStringLiteral("990"), 2);
    }
    return c;
}

// The layout version and period a store file declares in its 0000.
sped::Contexto contextoDoRegistro0000(const QString &linha0000)
{
    sped::Contexto c;
    try
    {
        c.versao = int(epc::StrToCodVer(TFuncGerais::Le_Campo(2, linha0000)));
    }
    catch (const std::exception &)
    {
        c.versao = int(epc::vlVersao320); // an unknown version is judged by the latest layout
    }
    c.dtIni = QDate::fromString(TFuncGerais::Le_Campo(6, linha0000), QStringLiteral("ddMMyyyy"));
    return c;
}

// The first line of a store file that breaks the layout: not framed by "|", or a register of the layout with
// another number of fields. A store file off the layout would make the unified file off it too.
QString foraDoLeiaute(const QString &caminho, const QStringList &linhas)
{
    const QString inicio = QStringLiteral("Arquivo Sped fora do leiaute: ") + caminho + QStringLiteral(", linha ");
    const QString fim = QStringLiteral(". O Sped unificado não foi gerado.");
    const QHash<QString, int> campos = camposDoLeiaute(contextoDoRegistro0000(linhas.value(0)));
    for (int i = 0; i < linhas.size(); ++i)
    {
        const QString &l = linhas[i];
        const QString n = QString::number(i + 1);
        if (l.size() < 2 || !l.startsWith(u'|') || !l.endsWith(u'|'))
            return inicio + n + QStringLiteral(": a linha não começa e termina com \"|\"") + fim;
        const QString r = registro(l);
        const auto esperado = campos.constFind(r);
        if (esperado == campos.cend())
            continue; // a register this program does not write: not judged
        const int lidos = int(l.count(u'|')) - 1;
        if (lidos != *esperado)
            return inicio + n + QStringLiteral(", registro ") + r + QStringLiteral(": ") + QString::number(lidos) +
                   QStringLiteral(" campos, o leiaute pede ") + QString::number(*esperado) + fim;
    }
    return {};
}
} // namespace

std::optional<QStringList> leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() > TamanhoMaximo)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    QString texto;
    if (const auto bom = QStringConverter::encodingForData(bytes))
    {
        QStringDecoder d(*bom);
        texto = d.decode(bytes);
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
    }
    else
        texto = codepage::decode(bytes, CodePage::Windows1252);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList linhas = texto.split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString UnificacaoSped::BuscaValida(const QString &caminho)
{
    const auto linhas = leArquivo(caminho);
    const QString l1 = linhas && !linhas->isEmpty() ? linhas->first() : QString();
    if (registro(l1) != u"0000")
        return QStringLiteral("Formato Inválido");
    const QString cnpj = TFormBase::So_Numeros(TFuncGerais::Le_Campo(9, l1));
    if (cnpj.size() < 13)
        return QStringLiteral("Formato de Arquivo ou Cnpj Inválido ");
    const QString ini = data(TFuncGerais::Le_Campo(6, l1));
    const QString fim = data(TFuncGerais::Le_Campo(7, l1));
    if (edtIni.size() > 5 && edtIni != ini)
        return QStringLiteral("Arquivo Selecionado com Data Inicial Incompatível ") + ini;
    if (edtFim.size() > 5 && edtFim != fim)
        return QStringLiteral("Arquivo Selecionado com Data Final Incompatível ") + fim;
    const QString cnpj14 = TFuncGerais::completaZerosEsquerda(cnpj, 14);
    if (edtCnpj.size() > 8 && edtCnpj.left(8) != cnpj.left(8))
        return QStringLiteral("Cnpj Selecionado Incompatível ") + cnpj;
    if (cnpj14.mid(8, 4) == u"0001")
    {
        pCnpjMatriz = cnpj;
        const QString l4 = linhas->size() > 3 ? linhas->at(3) : QString();
        pRegimeMatriz = registro(l4) == u"0110" ? TFuncGerais::Le_Campo(2, l4) : QStringLiteral("*");
    }
    if (pMatriz_Cnpj.contains(cnpj14))
        return QStringLiteral("Cnpj já Selecionado");
    if (pMatriz_Arquivos.contains(caminho))
        return QStringLiteral("Arquivo Sped já Selecionado");
    pMatriz_Cnpj << cnpj14;
    pMatriz_Arquivos << caminho;
    edtCnpj = cnpj;
    edtRazao = TFuncGerais::Le_Campo(8, l1);
    edtIni = ini;
    edtFim = fim;
    return QString();
}

QString UnificacaoSped::confereInicio() const
{
    if (pMatriz_Arquivos.isEmpty())
        return QStringLiteral("Nenhum arquivo Selecionado");
    if (pMatriz_Arquivos.size() == 1)
        return QStringLiteral("Apenas 1 arquivo Selecionado");
    if (std::none_of(pMatriz_Cnpj.begin(), pMatriz_Cnpj.end(), [](const QString &c) { return c.mid(8, 4) == u"0001"; }))
        return QStringLiteral("Sped da Matriz não foi Selecionado");
    return QString();
}

bool UnificacaoSped::UnificaSped(const QString &lBlocoInicial, const QString &lBlocoFinal, const QString &lArquivo,
                                 int lI, int passe, int total)
{
    const auto memo2 = leArquivo(lArquivo);
    if (!memo2)
        return false;
    const bool ultimo = lI == total - 1;
    if (passe == 6)
        m_blocoM.novoArquivo();
    bool avisou = false;
    for (const QString &linha : *memo2)
    {
        const QString r = registro(linha);
        if (passe == 0 && r == u"0110" && pRegimeMatriz != u"*" && TFuncGerais::Le_Campo(2, linha) != pRegimeMatriz &&
            !avisou)
        {
            avisou = true;
            if (aviso)
            {
                aviso(QStringLiteral("ATENÇÃO: Lucro Real e Presumido não poderão ser Unificados"));
                aviso(QStringLiteral("Validador do Sped irá Recusar a Declaração"));
            }
        }
        if (r.startsWith(u'M'))
        {
            if (passe < 6)
                break;
            m_blocoM.JogaBlocoM(linha);
            if (r >= u"M990")
                break;
            continue;
        }
        if (r < lBlocoInicial || r > lBlocoFinal)
            continue;
        if (r < lBlocoFinal)
        {
            m_memo1 << linha;
            continue;
        }
        if (ultimo)
        {
            m_memo1 << linha;
            m_blocoFinal = lBlocoFinal;
        }
        break;
    }
    return true;
}

std::optional<QStringList> UnificacaoSped::montaLinhas(QString &erro)
{
    QStringList entradas;
    for (int i = 0; i < pMatriz_Cnpj.size(); ++i)
        entradas << u'|' + pMatriz_Cnpj[i] + u'|' + pMatriz_Arquivos.value(i) + u'|';
    TFuncGerais::SortArray(entradas);
    m_memo1.clear();
    m_blocoFinal.clear();
    m_blocoM = BlocoMUnificado();
    for (const QString &caminho : std::as_const(pMatriz_Arquivos))
        if (const auto linhas = leArquivo(caminho))
        {
            erro = foraDoLeiaute(caminho, *linhas);
            if (!erro.isEmpty())
                return std::nullopt;
        }
    for (int p = 0; p < int(std::size(kPasses)); ++p)
        for (int i = 0; i < entradas.size(); ++i)
        {
            const QString cnpj = TFuncGerais::Le_Campo(1, entradas[i]);
            const QString caminho = TFuncGerais::Le_Campo(2, entradas[i]);
            const QString inicio = QString::fromLatin1(i == 0 ? kPasses[p].matriz : kPasses[p].outros);
            escreveLog(QStringLiteral("----> Gerando Bloco ") + QChar::fromLatin1(kPasses[p].matriz[0]) +
                       QStringLiteral(" Cnpj: ") + cnpj);
            // A file gone since it was chosen would leave its store out of the declaration: stop.
            if (!UnificaSped(inicio, QString::fromLatin1(kPasses[p].fecha), caminho, i, p, int(entradas.size())))
            {
                erro = QStringLiteral("Arquivo Sped não Encontrado: ") + caminho +
                       QStringLiteral(". O Sped unificado não foi gerado.");
                return std::nullopt;
            }
        }
    if (m_blocoFinal == u"C990")
        m_memo1 << QStringLiteral("|D001|1|") << QStringLiteral("|D990|2|") << QStringLiteral("|F001|1|")
                << QStringLiteral("|F990|2|");
    else if (m_blocoFinal == u"D990")
        m_memo1 << QStringLiteral("|F001|1|") << QStringLiteral("|F990|2|");
    // block I only with data, as in the store files: the unified file carries none
    m_memo1 << QStringLiteral("|M001|0|");
    escreveLog(QStringLiteral("----> Recalculando Bloco M"));
    QStringList logM;
    const BlocoMUnificado::Resultado m = m_blocoM.recalcula(pRegimeMatriz, logM);
    for (const QString &l : std::as_const(logM))
        escreveLog(l);
    m_saldoPis = m.saldoPis;
    m_saldoCofins = m.saldoCofins;
    m_memo1 << m.linhas << QStringLiteral("|M990|0|");
    m_memo1 << QStringLiteral("|P001|1|") << QStringLiteral("|P990|2|") << QStringLiteral("|1001|1|")
            << QStringLiteral("|1990|2|") << QStringLiteral("|9001|0|");
    return fechaArquivo(m_memo1);
}

QStringList fechaArquivo(const QStringList &entrada)
{
    QStringList linhas = entrada;
    // Closings and openings, block by block (block 9 is made below).
    int abertura = -1;
    int conta = 0;
    QChar bloco;
    for (int i = 0; i < linhas.size(); ++i)
    {
        const QString r = registro(linhas[i]);
        if (r.size() != 4 || r[0] == u'9')
            continue;
        if (r[0] != bloco)
        {
            bloco = r[0];
            conta = 0;
            abertura = -1;
        }
        ++conta;
        if (r.mid(1) == u"001")
            abertura = i;
        if (r.mid(1) == u"990")
        {
            linhas[i] = u'|' + r + u'|' + QString::number(conta) + u'|';
            if (abertura >= 0)
            {
                QStringList campos = linhas[abertura].split(u'|');
                if (campos.size() >= 3)
                {
                    campos[2] = conta > 2 ? QStringLiteral("0") : QStringLiteral("1");
                    linhas[abertura] = campos.join(u'|');
                }
            }
            conta = 0;
            abertura = -1;
        }
    }
    QStringList tipos;
    QHash<QString, int> contagem;
    for (const QString &l : std::as_const(linhas))
    {
        const QString r = registro(l);
        if (!contagem.contains(r))
            tipos << r;
        ++contagem[r];
    }
    for (const QString &t : std::as_const(tipos))
        linhas << QStringLiteral("|9900|") + t + u'|' + QString::number(contagem[t]) + u'|';
    const int pares = int(tipos.size()) + 3;
    linhas << QStringLiteral("|9900|9900|") + QString::number(pares) + u'|' << QStringLiteral("|9900|9990|1|")
           << QStringLiteral("|9900|9999|1|");
    linhas << QStringLiteral("|9990|") + QString::number(pares + 3) + u'|';
    linhas << QStringLiteral("|9999|") + QString::number(linhas.size() + 1) + u'|';
    return linhas;
}

UnificacaoSped::Resultado UnificacaoSped::unifica(const QString &pasta)
{
    Resultado res;
    const auto linhas = montaLinhas(res.erro);
    if (!linhas)
        return res;
    res.linhas = *linhas;
    escreveLog(QStringLiteral("----> Gerando Sped Unificado"));
    const auto saldo = [this](Money s, const QString &recolher, const QString &transportar)
    { escreveLog((s >= Money() ? recolher : transportar) + textoCurto(s < Money() ? -s : s)); };
    saldo(m_saldoPis, QStringLiteral("----> Pis a Recolher "), QStringLiteral("----> Crédito Pis a Transportar "));
    saldo(m_saldoCofins, QStringLiteral("----> Cofins a Recolher "),
          QStringLiteral("----> Crédito Cofins a Transportar "));
    const QString nome = QStringLiteral("SpedPisCofins_") + edtIni.mid(3, 2) + u'-' + edtIni.mid(6, 4) + u'_' +
                         TFormBase::So_Numeros(pCnpjMatriz) + QStringLiteral("-Unificado.Txt");
    QDir().mkpath(pasta);
    res.caminho = QDir(pasta).filePath(nome);
    TSpedLinhas bytes;
    for (const QString &l : std::as_const(res.linhas))
        bytes.append(l);
    QSaveFile f(res.caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.bytes(), qint64(bytes.tamanho())) != qint64(bytes.tamanho()) ||
        !f.commit())
    {
        res.erro = QStringLiteral("Não foi possível gravar o Sped unificado em ") + res.caminho + QStringLiteral(": ") +
                   f.errorString();
        return res;
    }
    escreveLog(QStringLiteral("----> Sped Unificado foi Gerado"));
    escreveLog(QStringLiteral("----> ") + res.caminho);
    return res;
}
} // namespace unificado
