// Foundation classes that managed code wraps, registered under their Objective-C names.
using System;

using ObjCRuntime;

namespace Foundation {
	[Register ("NSArray")]
	public class NSArray : NSObject {
		protected internal NSArray (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSAttributedString")]
	public class NSAttributedString : NSObject {
		protected internal NSAttributedString (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSBundle")]
	public class NSBundle : NSObject {
		protected internal NSBundle (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSDate")]
	public class NSDate : NSObject {
		protected internal NSDate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSHTTPCookie")]
	public class NSHttpCookie : NSObject {
		protected internal NSHttpCookie (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSHTTPCookieStorage")]
	public class NSHttpCookieStorage : NSObject {
		protected internal NSHttpCookieStorage (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSStream")]
	public class NSStream : NSObject {
		protected internal NSStream (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSInputStream")]
	public class NSInputStream : NSStream {
		protected internal NSInputStream (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSNull")]
	public class NSNull : NSObject {
		protected internal NSNull (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSRunLoop")]
	public class NSRunLoop : NSObject {
		protected internal NSRunLoop (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURL")]
	public class NSUrl : NSObject {
		protected internal NSUrl (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLCredential")]
	public class NSUrlCredential : NSObject {
		protected internal NSUrlCredential (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSURLProtectionSpace")]
	public class NSUrlProtectionSpace : NSObject {
		protected internal NSUrlProtectionSpace (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSAutoreleasePool")]
	public class NSAutoreleasePool : NSObject {
		protected internal NSAutoreleasePool (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSError")]
	public class NSError : NSObject {
		protected internal NSError (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSValue")]
	public class NSValue : NSObject {
		protected internal NSValue (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSNumber")]
	public class NSNumber : NSValue {
		protected internal NSNumber (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSProgress")]
	public class NSProgress : NSObject {
		protected internal NSProgress (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSException")]
	public class NSException : NSObject {
		protected internal NSException (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSUserActivity")]
	public class NSUserActivity : NSObject {
		protected internal NSUserActivity (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSData")]
	public class NSData : NSObject {
		protected internal NSData (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("NSMutableData")]
	public class NSMutableData : NSData {
		protected internal NSMutableData (IntPtr handle) : base (handle)
		{
		}
	}
}
