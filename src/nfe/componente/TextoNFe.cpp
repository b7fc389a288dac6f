#include "nfe/componente/TextoNFe.h"

#include "nfe/componente/DOVaNFeConfiguracoes.h"
#include "nfe/xml/DOVaNFe.EventoNFe.h"
#include "nfe/xml/DOVaXmlReader.h"
#include "nfe/xml/DOVaXmlWriter.h"
#include "platform/sys/TextoSaida.h"

namespace textonfe
{
Opcoes doWriter(const TDOVaXmlWriterOptions &o)
{
    return {o.RetirarEspacos, o.RetirarAcentos, o.QuebraLinha};
}

Opcoes daConfiguracao(const TConfiguracoesNFe &c)
{
    return {c.Geral().RetirarEspacos, c.Geral().RetirarAcentos, c.WebServices().QuebradeLinha};
}

Opcoes doEvento(const TConfiguracoesNFe &c, int tpEvento)
{
    Opcoes o = daConfiguracao(c);
    if (TEventoNFe::ComAcentos(TDOVaTipoEvento(tpEvento)))
        o.retirarAcentos = false;
    return o;
}

QString noXml(const QString &texto, const Opcoes &o)
{
    return FiltrarTextoXML(o.retirarEspacos, texto.trimmed(), o.retirarAcentos, true, o.quebraLinha);
}

std::optional<char32_t> semLugar(const QString &texto, const Opcoes &o)
{
    const saida::Repertorio alvo = o.retirarAcentos ? saida::Repertorio::Ascii : saida::Repertorio::Latin1;
    const QString nfc = texto.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < nfc.size(); ++i)
    {
        char32_t c = nfc[i].unicode();
        if (nfc[i].isHighSurrogate() && i + 1 < nfc.size() && nfc[i + 1].isLowSurrogate())
        {
            c = QChar::surrogateToUcs4(nfc[i], nfc[i + 1]);
            ++i;
        }
        if (c != u'?' && saida::substituto(c, alvo) == u"?")
            return c;
    }
    return std::nullopt;
}
} // namespace textonfe
