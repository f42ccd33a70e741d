<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title:</title>
<link rel="stylesheet" href="tavrik-print.css">
</head>
<body>
<header id="top">
<h1>:heading:</h1>
<p class="meta">:title: &middot; :totalpages: questions &middot; :date:</p>
</header>
<nav class="contents" aria-label="Contents">
<h2 class="contents-title">Contents</h2>
<STARTFFQ>
<p class="question"><a href="#:faqfilename:">:question:</a></p>
<ENDFFQ>
</nav>
<main class="answers">
<STARTFFA>
<article class="entry" id=":faqfilename:">
<h2>:question:</h2>
:answer:
</article>
<ENDFFA>
</main>
<footer>
<p><a href="#top">Back to top</a></p>
</footer>
</body>
</html>
