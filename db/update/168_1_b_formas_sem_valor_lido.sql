-- The forms of the settling functions without the value the window read (a single payment's title value, a
-- reversal's amount paid) go, so that no caller settles or reverses on a value it did not show. A database that
-- never had them is left as it is.
SET LOCAL client_min_messages = warning;
DROP FUNCTION IF EXISTS ins_pagto_001(text, text, text, text, text, text, text, text, text, text, text, text, text,
                                      text, text);
DROP FUNCTION IF EXISTS ins_estorno_001(text, text, text, text, text, text);
DROP FUNCTION IF EXISTS ins_estorno_002(text, text, text, text, text, text);
