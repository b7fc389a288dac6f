#pragma once

// The NF-e event batch and the writer of its envEvento message; stored event files read back into it.

#include "nfe/DOVaException.h"
#include "nfe/model/pcnEventoNFe.h"
#include "nfe/xml/DOVaXmlWriter.h"

class EventoException : public EDOVaException
{
public:
    using EDOVaException::EDOVaException;
};

class TEventoNFe : public TDOVaXmlWriter
{
public:
    qint64 idLote = 0;
    TInfEventoCollection Evento;
    QString Versao;
    QString XmlEnvio;

    bool GerarXml() override;
    // Conventional file name of a batch of that type; raises EventoException for a type outside the table.
    QString ObterNomeArquivo(TDOVaTipoEvento tpEvento) const;

    // One new event of the batch, filled from a stored event text; answers whether the whole text was read (the
    // event is appended either way).
    bool LerXMLFromString(const QString &AXML);
    // Raises when the file cannot be opened.
    bool LerXML(const QString &CaminhoArquivo);
    // These events carry accents in their descriptions and fixed texts: their texts keep accents.
    static bool ComAcentos(TDOVaTipoEvento t);

protected:
    std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() override;

private:
    TDOVaXmlNode GerarEvento(TInfEventoCollectionItem &item);
    TDOVaXmlNode GerarDetEvento(const TInfEvento &inf);
    void Texto(TDOVaXmlNode &det, const char *id, const char *tag, short min, short max, short oc, const QString &v);
    bool GerarDetNFe(TDOVaXmlNode &det, const TInfEvento &inf);
    void GerarDetReforma(TDOVaXmlNode &det, const TInfEvento &inf);
    void GerarInsucessoEntrega(TDOVaXmlNode &det, const TDetEvento &d);
    void GerarAtorInteressado(TDOVaXmlNode &det, const TDetEvento &d);
    void GerarComprovanteEntrega(TDOVaXmlNode &det, const TDetEvento &d);
    void GerarCredPres(TDOVaXmlNode &det, const TDetEvento &d);
    void GerarCredito(TDOVaXmlNode &det, const TDetEvento &d);
    void GerarItensEvento(TDOVaXmlNode &det, const TDOVaObjectList<TgItemEventoCollectionItem> &lista,
                          const char *grupo, const char *qtd, const char *un, bool comValoresNoEstoque,
                          bool comReferenciado);
    void GerarAutor(TDOVaXmlNode &det, const TDetEvento &d, bool emitente);
    void GerarEPEC(TDOVaXmlNode &det, const TInfEvento &inf);
    TDOVaXmlNode GerarDetPag(const TdetPagCollectionItem &pg);
    // CNPJ for 14 characters, CPF otherwise.
    TDOVaXmlNode Documento(const QString &id, const QString &doc);
    TDOVaXmlNode DataHora(const QString &id, const QString &tag, const QDateTime &dh, int cUF, short ocorrencias);
};
