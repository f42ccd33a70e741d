<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title: - all questions and answers</title>
<link rel="stylesheet" href="tavrik-modern.css">
:canonical:
</head>
<body>
<a class="skip" href="#answers">Skip to the answers</a>
<header class="site-header" id="top">
<div class="wrap">
<p class="site-name"><a href=":mainfaq:">:title:</a></p>
<h1>:heading:</h1>
</div>
</header>
<nav class="wrap questions" aria-label="Questions">
<STARTFFQ>
<p class="question"><a href="#:faqfilename:">:question:</a></p>
<ENDFFQ>
</nav>
<main id="answers" class="wrap">
<STARTFFA>
<article class="entry" id=":faqfilename:">
<h2>:question:</h2>
<div class="answer">
:answer:
</div>
<p class="to-top"><a href="#top">Back to top</a></p>
</article>
<ENDFFA>
</main>
<footer class="site-footer">
<div class="wrap">
<p><a href=":mainfaq:">:title:</a> &middot; <a href=":homepage:">:homepage.linktext:</a></p>
</div>
</footer>
:faqjsonld:
</body>
</html>
