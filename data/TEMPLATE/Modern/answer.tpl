<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:question: - :title:</title>
<link rel="stylesheet" href="tavrik-modern.css">
:canonical:
</head>
<body>
<a class="skip" href="#answer">Skip to the answer</a>
<header class="site-header">
<div class="wrap">
<p class="site-name"><a href=":mainfaq:">:title:</a></p>
</div>
</header>
<main id="answer" class="wrap">
<h1>:question:</h1>
<div class="answer">
:answer:
</div>
<p class="edited">Last changed :editdate:</p>
</main>
<nav class="wrap pager" aria-label="More questions">
<a class="prev" href=":previousanswer:" rel="prev"><span class="dir">Previous</span> :previousquestion:</a>
<a class="all" href=":mainfaq:#questions">All questions</a>
<a class="next" href=":nextanswer:" rel="next"><span class="dir">Next</span> :nextquestion:</a>
</nav>
<footer class="site-footer">
<div class="wrap">
<p><a href=":homepage:">:homepage.linktext:</a></p>
</div>
</footer>
:faqjsonld:
</body>
</html>
