#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class TDOVaNFe;
class TConfiguracoesNFe;
class TNFe;
class TDOVaDFeDANFeReport;
class TNotasFiscais;
class TDOVaXmlDocument;

// One note of the component's list: the document, its last generated or read XML and its signed XML.
// Every failure of the list and its notes raises EDOVaNFeException; the reader, the writer and the facade keep
// their own exception types.
class NotaFiscal
{
public:
    explicit NotaFiscal(TNotasFiscais &lista);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFe &NFe() const { return *m_nfe; }

    // Always UTF-8 text with its UTF-8 declaration; a signed text also becomes XMLAssinado.
    QString XMLOriginal() const { return m_xmlOriginal; }
    void SetXMLOriginal(const QString &xml);
    QString XML() const { return m_xmlOriginal; }
    // Signs the note first when it is not signed yet.
    QString XMLAssinado();

    QString Alertas;
    QString ErroValidacao;
    QString ErroValidacaoCompleto;
    QString NomeArq;

    bool LerXML(const QString &xml);
    QString GerarXML();
    // Refuses, naming the total, a note whose sums the authority recomputes disagree; nothing is signed then.
    void Assinar();
    void Validar();
    bool VerificarAssinatura();

    bool GravarXML(const QString &NomeArquivo = {}, const QString &PathArquivo = {});
    bool GravarStream(QIODevice &Stream);
    bool GravarTXT(const QString &NomeArquivo = {}, const QString &PathArquivo = {});

    void Imprimir();
    void ImprimirPDF();
    bool ImprimirPDF(QIODevice &Stream);

    // key + "-nfe.xml"; raises "ID Inválido. Impossível Salvar XML" unless the note has a 44-digit key.
    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo();
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = {}, QString PathArquivo = {});

    int cStat() const;
    QString Msg() const;
    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    // The access key: the Id from its first digit followed by another digit.
    QString NumID() const;

private:
    TDOVaNFe &componente() const;
    TConfiguracoesNFe &conf() const;
    // The NFe element of the signed (else generated) text, behind the declaration; empty when there is none.
    QString xmlParaValidar() const;
    int indice() const;
    TDOVaDFeDANFeReport *danfeExigido() const;

    TNotasFiscais &m_lista;
    std::unique_ptr<TNFe> m_nfe;
    QString m_xmlOriginal;
    QString m_xmlAssinado;
    // The note as signed, parsed once for its totals, its signature and its validation, while m_xmlAssinado is
    // still the text it gave (m_textoDocAssinado).
    std::shared_ptr<TDOVaXmlDocument> m_docAssinado;
    QString m_textoDocAssinado;
};

// The component's notes, addressed from 0.
class TNotasFiscais
{
public:
    explicit TNotasFiscais(TDOVaNFe &owner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    TDOVaNFe &DOVaNFe() const { return m_owner; }

    // A new note with the defaults of the configuration and of the linked DANFE.
    NotaFiscal &Add();
    NotaFiscal &Insert(int index);
    NotaFiscal &Items(int index) const { return *m_notas.at(index); }
    NotaFiscal &operator[](int index) const { return Items(index); }
    int Count() const { return int(m_notas.size()); }
    void Clear() { m_notas.clear(); }
    int IndexOf(const NotaFiscal *nota) const;

    void GerarNFe();
    void Assinar();
    void Validar();
    bool VerificarAssinatura(QString &Erros);

    // The file's notes are appended; each gets NomeArq = the path. False when the list is still empty.
    bool LoadFromFile(const QString &CaminhoArquivo, bool AGerarNFe = false);
    bool LoadFromStream(QIODevice &Stream, bool AGerarNFe = false);
    // One note per NFe, nfeProc or procNFe element. The whole text is parsed first (size and DTD limits), so a
    // broken text adds no note; a note the reader cannot read is taken out again.
    bool LoadFromString(QString AXMLString, bool AGerarNFe = false);

    bool GravarXML(const QString &PathNomeArquivo = {});
    bool GravarTXT(const QString &PathNomeArquivo = {});

    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice &Stream);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(QIODevice &Stream);

private:
    void prepararNova(NotaFiscal &nota);
    void exigirDANFE() const;
    bool carregar(QString texto, bool AGerarNFe, QList<NotaFiscal *> *adicionadas);

    TDOVaNFe &m_owner;
    std::vector<std::unique_ptr<NotaFiscal>> m_notas;
};
