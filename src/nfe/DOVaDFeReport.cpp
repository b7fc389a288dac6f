/*
 * Keeps print settings in range, turns a path into a PDF folder and document name, and writes
 * numbers as text. SetPathPDF and SetNomeDocumento both split a full path and share the stored
 * folder, so the later call decides it. PathPDF works out the folder on each call and leaves the
 * stored one as it was. The number texts follow CasasDecimais: a mask or a count of decimals.
 */
#include "nfe/DOVaDFeReport.h"

#include "nfe/DOVaDANFEFormato.h"
#include "platform/sys/ProgramDir.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
QString pastaComBarra(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/'))
        return pasta;
    return pasta + u'/';
}
}

void TCasasDecimais::SetqCom(int v)
{
    m_qCom = std::clamp(v, 0, 4);
}

void TCasasDecimais::SetvUnCom(int v)
{
    m_vUnCom = std::clamp(v, 0, 10);
}

void TCasasDecimais::SetAliquota(int v)
{
    m_aliquota = std::clamp(v, 0, 4);
}

QString TDOVaDFeReport::SiteProjeto()
{
    return QStringLiteral("www.projetodova.org.br");
}

QString TDOVaDFeReport::SistemaPadrao()
{
    return QStringLiteral("Projeto DOVa - ") + SiteProjeto();
}

void TDOVaDFeReport::SetNumCopias(int v)
{
    if (v >= 0)
        m_numCopias = v;
}

QString TDOVaDFeReport::PathPDF()
{
    QString pasta = m_pathPDF.trimmed();
    if (pasta.isEmpty())
        pasta = programdir::path() + QStringLiteral("pdf/");
    // The virtual hook may return a folder without its final slash, so the slash is put back
    // afterwards.
    if (UsaSeparadorPathPDF)
        pasta = pastaComBarra(GetSeparadorPathPDF(pasta));
    return pasta;
}

void TDOVaDFeReport::SetPathPDF(const QString &valor)
{
    if (valor == m_pathPDF)
        return;
    QString v = valor.trimmed();
    if (v.isEmpty())
        return;
    const QFileInfo info(v);
    // "/tmp/nota.pdf" gives the name "nota.pdf" and the folder "/tmp/"; a bare "nota.pdf" leaves
    // the stored folder alone. A folder with a dot in its last part needs a final slash to count
    // as a folder.
    if (!v.endsWith(u'/') && !info.suffix().isEmpty())
    {
        SetNomeDocumento(info.fileName());
        const int barra = v.lastIndexOf(u'/');
        v = barra >= 0 ? v.left(barra + 1) : QString();
    }
    if (!v.isEmpty())
        m_pathPDF = pastaComBarra(v);
}

void TDOVaDFeReport::SetNomeDocumento(const QString &valor)
{
    if (valor == m_nomeDocumento)
        return;
    QString v = valor.trimmed();
    if (v.isEmpty())
        return;
    const int barra = v.lastIndexOf(u'/');
    if (barra >= 0)
    {
        m_pathPDF = v.left(barra + 1);
        v = v.mid(barra + 1);
    }
    if (!v.isEmpty() && QFileInfo(v).suffix().isEmpty())
        v += QStringLiteral(".pdf");
    if (!v.isEmpty())
        m_nomeDocumento = v;
}

QString TDOVaDFeReport::GetSeparadorPathPDF(const QString &pasta)
{
    return pasta;
}

QString TDOVaDFeReport::FormatarQuantidade(double valor, bool forcarDecimais)
{
    const double fracao = valor - std::trunc(valor);
    // 3.0 is written without decimals unless forcarDecimais asks for them; 3.5 goes on to the mask
    // or the decimals.
    if (!(fracao > 0) && !forcarDecimais)
        return danfefmt::numero(valor);
    if (CasasDecimais.Formato == tdetMascara)
        return danfefmt::mascara(valor, CasasDecimais.MaskqCom);
    return danfefmt::decimais(valor, CasasDecimais.qCom());
}

QString TDOVaDFeReport::FormatarValorUnitario(double valor)
{
    if (CasasDecimais.Formato == tdetMascara)
        return danfefmt::mascara(valor, CasasDecimais.MaskvUnCom);
    return danfefmt::decimais(valor, CasasDecimais.vUnCom());
}

QString TDOVaDFeReport::FormatarAliquota(double valor)
{
    if (CasasDecimais.Formato == tdetMascara)
        return danfefmt::mascara(valor, CasasDecimais.MaskAliquota);
    return danfefmt::decimais(valor, CasasDecimais.Aliquota());
}
