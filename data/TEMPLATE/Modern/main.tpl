<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title:</title>
<link rel="stylesheet" href="tavrik-modern.css">
:canonical:
</head>
<body>
<a class="skip" href="#questions">Skip to the questions</a>
<header class="site-header">
<div class="wrap">
<h1>:heading:</h1>
:searchbox:
</div>
</header>
<nav class="wrap sections" aria-label="Sections">
<ul>
<TOCSTART><li><a href="#:toc_heading:">:toc_heading:</a></li>
<TOCEND></ul>
</nav>
<main id="questions" class="wrap questions">
<START>
<p class="question"><a href=":answerhtmlfile:">:question:</a></p>
<END>
</main>
<footer class="site-footer">
<div class="wrap">
<p><a href=":homepage:">:homepage.linktext:</a></p>
<p>Updated :date:</p>
</div>
</footer>
</body>
</html>
